#include "app/kestrodoc.h"

#include <cstdio>
#include <filesystem>

#include "app/commandids.h"
#include "app/displaycommands.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "link/para.h"
#include "link/parafile.h"
#include "link/paraworking.h"

namespace {

std::string WholeNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The save dialog's answer without an extension gets the document's one, as
// a technician typing "bike42" expects "bike42.heb".
std::string WithDocumentExtension(const std::string& path) {
    if (std::filesystem::path(path).has_extension())
        return path;
    return path + kDocumentExtension;
}

}  // namespace

CKestroDoc::CKestroDoc(CMainFrame& frame, IUiServices& ui, IDocumentHost& host)
    : m_frame(frame), m_ui(ui), m_host(host) {}

void CKestroDoc::SetTitle(const std::string& title) {
    m_strTitle = title;
    m_host.TitleChanged(title);
}

bool CKestroDoc::OnNewDocument() {
    m_strPathName.clear();
    SetTitle(kNewDocumentTitle);
    g_ParaDoc.LoadSettings();
    g_ParaDoc.SetProductDefaults();
    // A new document holds nothing a file or a controller gave, whatever its
    // words still read.
    g_ParaDoc.ForgetSources();
    if (IRibbon* ribbon = m_frame.m_pRibbon) {
        ribbon->SetText(ID_SPIN_GAINY, WholeNumber(g_ParaDoc.m_fCurveGain));
        ribbon->SetText(ID_SPIN_GAINX, WholeNumber(g_ParaDoc.m_fCurveTimeScale));
        ShowCurveChecks(*ribbon, g_ParaDoc);
    }
    return true;
}

bool CKestroDoc::OnOpenDocument(const std::string& path) {
    switch (g_ParaDoc.LoadParaFile(path)) {
        case ParaFileLoad::Loaded:
            break;
        case ParaFileLoad::WrongSize:
        case ParaFileLoad::NotRegular:
            // Nothing was loaded: showing the dialog now would present the
            // previous values as if they were this file's.
            m_ui.MessageBox(kParaFileErrorText, MessageKind::Error);
            return false;
        case ParaFileLoad::Unreadable:
            m_ui.MessageBox("Cannot open the file \"" + path + "\".", MessageKind::Error);
            return false;
    }
    // The dialog compares and writes working values: take them from the file
    // too, so an older controller is written the file's set.
    DeriveWorkingValues(g_ParaDoc);
    m_host.ShowParaFileName(path);
    g_ParaCtrl.m_bCrcLink = 1;  // the parameter dialog lays the set out for the CRC dialect
    m_frame.m_bRefreshFromDoc = 1;
    m_host.ShowParameterDialog(path);
    return false;
}

void CKestroDoc::OnDropFiles(const std::vector<std::string>& paths) {
    // A file that fails to load has said so; the rest still open.
    for (const std::string& path : paths) OnOpenDocument(path);
}

bool CKestroDoc::OnSaveDocument(const std::string& path) {
    if (!ControllerSetReceived())
        return false;
    // The file gets the controller's set; g_ParaDoc takes it only once the
    // file is written, so a failed save changes nothing.
    CPara saved = g_ParaDoc;
    CopyParaSet(g_ParaCtrl, saved, ParaSource::Reported);
    if (!saved.SaveParaFile(path)) {
        m_ui.MessageBox("Cannot save the file \"" + path + "\".", MessageKind::Error);
        return false;
    }
    CopyParaSet(g_ParaCtrl, g_ParaDoc, ParaSource::Reported);
    return true;
}

bool CKestroDoc::ControllerSetReceived() {
    // The file gets the controller's set: a word it did not report since its
    // port opened is a default or an earlier controller's, and must not pass
    // for its value.
    const char* refusal = nullptr;
    switch (ReportedFileCoverage(g_ParaCtrl)) {
        case ParaFileCoverage::Whole:
            return true;
        case ParaFileCoverage::CanBlockMissing:
            refusal = kCanBlockUnreadText;
            break;
        case ParaFileCoverage::SettingsMissing:
            if (g_ParaCtrl.m_wordsReported.any())
                refusal = kSetIncompleteText;
            else if (!m_frame.m_bCrcProtocol)
                refusal = kOlderControllerSaveText;  // it reports values, never words
            else
                refusal = kNothingReceivedText;
            break;
    }
    m_ui.MessageBox(refusal, MessageKind::Warning);
    return false;
}

bool CKestroDoc::DoSave(const std::string& path) {
    if (!OnSaveDocument(path))
        return false;
    m_strPathName = path;
    SetTitle(FileName(path));
    m_host.AddRecentFile(path);
    return true;
}

void CKestroDoc::ShowParameterDialog() {
    m_host.ShowParameterDialog(m_strPathName);
}

void CKestroDoc::OnFileNew() {
    OnNewDocument();
}

void CKestroDoc::OnFileOpen() {
    const std::string path = m_ui.ChooseOpenFile(kDocumentFileFilter, "");
    if (!path.empty())
        OnOpenDocument(path);
}

void CKestroDoc::OnFileSave() {
    if (!ControllerSetReceived())
        return;
    if (m_strPathName.empty()) {
        OnFileSaveAs();
        return;
    }
    DoSave(m_strPathName);
}

void CKestroDoc::OnFileSaveAs() {
    if (!ControllerSetReceived())
        return;
    std::string defaultName = m_strPathName.empty() ? m_strTitle : FileName(m_strPathName);
    defaultName = WithDocumentExtension(defaultName);
    const std::string path = m_ui.ChooseSaveFile(kDocumentFileFilter, defaultName);
    if (!path.empty())
        DoSave(WithDocumentExtension(path));
}
