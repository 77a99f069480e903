#pragma once
// The dialogs the core shows through the program: message boxes and file choosers.
#include <string>

enum class MessageKind { Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

// What an open-file chooser returns for a typed name: `path`, or `path` with
// `defaultExtension` when it has no extension and names no file.
std::string WithDefaultExtension(const std::string& path, const std::string& defaultExtension);

class IUiServices {
  public:
    virtual ~IUiServices() = default;
    // Modal message box captioned with the program's name.
    virtual MessageResult MessageBox(const std::string& text,
                                     MessageKind kind = MessageKind::Warning,
                                     MessageButtons buttons = MessageButtons::Ok) = 0;
    // filter in the usual form "Kestro Files (*.heb)|*.heb"; returns the chosen
    // path, or "" when the user cancelled. A name typed without an extension
    // that names no file gets `defaultExtension` (".bin"; "" for none).
    virtual std::string ChooseOpenFile(const std::string& filter,
                                       const std::string& defaultExtension) = 0;
    virtual std::string ChooseSaveFile(const std::string& filter,
                                       const std::string& defaultName) = 0;
};
