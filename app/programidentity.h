#pragma once
// Who the program is, said once: the name the profile is kept under, the maker
// shown in captions, the About box's lines, and the document type's filter.
constexpr const char* kProgramName = "Kestro";  // profile ~/.Kestro
constexpr const char* kMakerName =
    "Tarquil-Holvesten";  // window and message-box captions, profile vendor
constexpr const char* kAboutTitle = "About Tarquil";
constexpr const char* kAboutVersion = "Tarquil, Ver 1.3";
constexpr const char* kAboutMaker = "Tarquil-Holvesten Motor Controls";
constexpr const char* kDocumentFileFilter = "Kestro Files (*.heb)|*.heb";
