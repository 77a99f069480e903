// Files dropped on the main window, through the window's own drop target:
// each opens as File > Open opens it, one after another, once the drop is over.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/dnd.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/manager.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/canblock.h"
#include "link/para.h"
#include "link/processstate.h"
#include "support/guardedfifo.h"
#include "support/tempdir.h"
#include "wx/mainwindow.h"
#include "wx/programcore.h"

namespace {

// The value the parameter dialog shows for the item labelled `label`.
std::string ShownValue(wxDialog& dialog, const wxString& label) {
    for (int id : {1007, 1008, 1009, 1010}) {
        auto* grid = dynamic_cast<wxPropertyGridManager*>(dialog.FindWindow(id));
        if (!grid)
            continue;
        for (auto it = grid->GetPage(0)->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
            if ((*it)->GetLabel() == label && !(*it)->IsCategory())
                return (*it)->GetValueAsString().utf8_string();
    }
    return "(no " + label.utf8_string() + ")";
}

// Notes every modal dialog as it comes, in order, and ends it: a parameter
// dialog by the charger identifier it shows, a message box by its text.
class DialogLog : public wxModalDialogHook {
  public:
    DialogLog() { Register(); }
    ~DialogLog() override { Unregister(); }

    std::vector<std::string> seen;
    // Done once, while the next parameter dialog is up.
    std::function<void()> whileOpen;

  protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            seen.push_back("message " + box->GetMessage().utf8_string());
            return wxID_OK;
        }
        dialog->CallAfter([this, dialog] {
            seen.push_back("dialog " + ShownValue(*dialog, "ChargeID"));
            if (whileOpen) {
                auto act = std::move(whileOpen);
                whileOpen = nullptr;
                act();
            }
            dialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class FileDrop : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        window = new MainWindow(MainRibbon(), &profile, kAppLookDefault);
        core = std::make_unique<ProgramCore>(*window);
    }
    void TearDown() override {
        delete window;
        core.reset();
        ResetProcessState();
    }

    // A parameter file whose charger identifier is 0x18FF0000 + low.
    std::string ParameterFile(const std::string& name, uint16_t low) {
        CPara file;
        file.m_wPara[kCanBlockFirstWord + 4] = low;  // ChargeID, block bytes 8..11
        file.m_wPara[kCanBlockFirstWord + 5] = 0x18FF;
        const std::string path = dir.File(name);
        EXPECT_TRUE(file.SaveParaFile(path));
        return path;
    }

    // Drops the files on the window as the desktop does.
    bool Drop(const std::vector<std::string>& paths) {
        auto* target = dynamic_cast<wxFileDropTarget*>(window->GetDropTarget());
        if (!target) {
            ADD_FAILURE() << "the main window takes no dropped files";
            return false;
        }
        wxArrayString names;
        for (const std::string& path : paths) names.Add(wxString::FromUTF8(path));
        return target->OnDropFiles(20, 20, names);
    }

    TempDir dir;
    wxFileConfig profile{"", "", (dir.Path() / "profile").string(), "", wxCONFIG_USE_LOCAL_FILE};
    MainWindow* window = nullptr;
    std::unique_ptr<ProgramCore> core;
    DialogLog log;
};

TEST_F(FileDrop, ADroppedFileShowsItsValuesInTheParameterDialog) {
    const std::string path = ParameterFile("bike.heb", 0x0123);

    EXPECT_TRUE(Drop({path}));
    EXPECT_TRUE(log.seen.empty()) << "nothing opens while the drop is still going on";
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(log.seen, std::vector<std::string>{"dialog 0x18FF0123"});
    EXPECT_EQ(window->PropertiesPane()->FileNameEdit()->GetValue(), wxString::FromUTF8(path));
    EXPECT_EQ(window->GetTitle(), "New File - Tarquil-Holvesten") << "an open never completes";
}

TEST_F(FileDrop, SeveralFilesOpenOneAfterAnotherAndAWrongSizeIsReported) {
    const std::string first = ParameterFile("first.heb", 0x0123);
    const std::string last = ParameterFile("last.heb", 0x0456);
    const std::string wrong = dir.File("wrong.heb");
    WriteTextFile(wrong, std::string(695, '\0'));

    EXPECT_TRUE(Drop({first, wrong, last}));
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(log.seen, (std::vector<std::string>{"dialog 0x18FF0123", "message File Error",
                                                  "dialog 0x18FF0456"}));
}

TEST_F(FileDrop, AWrongSizeFileAloneGivesItsMessageAndNoDialog) {
    const std::string wrong = dir.File("wrong.heb");
    WriteTextFile(wrong, std::string(697, '\0'));

    EXPECT_TRUE(Drop({wrong}));
    wxTheApp->ProcessPendingEvents();

    EXPECT_EQ(log.seen, std::vector<std::string>{"message File Error"});
    EXPECT_FALSE(window->ParameterDialogShown());
}

TEST_F(FileDrop, ADropWhileADialogIsUpIsRefusedAndNeverOpened) {
    const std::string first = ParameterFile("first.heb", 0x0123);
    const std::string second = ParameterFile("second.heb", 0x0456);
    bool taken = true;
    log.whileOpen = [&] {
        taken = Drop({second});
        wxTheApp->ProcessPendingEvents();
    };

    EXPECT_TRUE(Drop({first}));
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessPendingEvents();

    EXPECT_FALSE(taken);
    EXPECT_EQ(log.seen, std::vector<std::string>{"dialog 0x18FF0123"});
    EXPECT_EQ(window->PropertiesPane()->FileNameEdit()->GetValue(), wxString::FromUTF8(first));
}

// Files a copy started from the desktop handed over open as dropped files
// do; one that comes while a dialog is up waits for it instead of loading
// under it, and is not lost.
TEST_F(FileDrop, AHandedFileOpensAtOnceOrOnceTheDialogHasClosed) {
    const std::string first = ParameterFile("first.heb", 0x0123);
    const std::string second = ParameterFile("second.heb", 0x0456);
    const std::string wrong = dir.File("wrong.heb");
    WriteTextFile(wrong, std::string(695, '\0'));
    log.whileOpen = [&] {
        window->OpenHandedFiles({second, wrong});
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(log.seen.size(), 1u) << "a handed file opened under the dialog";
    };

    window->OpenHandedFiles({first});
    const auto deadline = wxGetLocalTimeMillis() + 20000;
    while (log.seen.size() < 3 && wxGetLocalTimeMillis() < deadline) {
        wxMilliSleep(20);
        wxYield();
    }

    EXPECT_EQ(log.seen, (std::vector<std::string>{"dialog 0x18FF0123", "dialog 0x18FF0456",
                                                  "message File Error"}));
    EXPECT_EQ(window->PropertiesPane()->FileNameEdit()->GetValue(), wxString::FromUTF8(second));
}

// A FIFO or a device at a dropped or handed name is "File Error" at once:
// the window is never left waiting in an open, and the files after it open.
TEST_F(FileDrop, FifosAndDevicesDroppedOrHandedOverAreAFileErrorAtOnce) {
    GuardedFifo fifo(dir.File("p.heb"));
    const std::string zero = dir.File("zero.heb");
    std::filesystem::create_symlink("/dev/zero", zero);
    const std::string good = ParameterFile("good.heb", 0x0123);

    EXPECT_TRUE(Drop({fifo.Path(), zero, good}));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(log.seen, (std::vector<std::string>{"message File Error", "message File Error",
                                                  "dialog 0x18FF0123"}));

    log.seen.clear();
    window->OpenHandedFiles({fifo.Path(), zero});
    const auto deadline = wxGetLocalTimeMillis() + 20000;
    while (log.seen.size() < 2 && wxGetLocalTimeMillis() < deadline) {
        wxMilliSleep(20);
        wxYield();
    }
    EXPECT_EQ(log.seen, std::vector<std::string>(2, "message File Error"));
    EXPECT_FALSE(fifo.WaitedOn());
}

}  // namespace
