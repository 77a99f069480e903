#pragma once
// Where the core's texts become screen text. The core keeps 8-bit texts: the
// program's own are UTF-8, the controller's (alarm and status texts, the unit
// signs of live values such as "℃") are in the GBK code page the controllers
// were built for. Everything the windows draw or show from the core passes
// through here, and everything typed that goes back to the controller comes
// out of here as GBK.
#include <wx/string.h>

#include <string>
#include <string_view>

// A core text for display: valid UTF-8 stays as it is (plain ASCII is the
// same in both), anything else is read as GBK; a byte GBK cannot decode shows
// as U+FFFD rather than losing the rest of the text.
wxString CoreText(std::string_view bytes);

// Typed text as the controller's 8-bit code page holds it: GBK where every
// character has a GBK code, else UTF-8 (whose length then tells it apart).
std::string ControllerBytes(const wxString& text);
