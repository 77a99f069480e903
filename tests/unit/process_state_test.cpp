// The process-wide link objects go back to their start-up state in one call.
#include <gtest/gtest.h>

#include "link/download.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/processstate.h"
#include "link/serialport.h"

// Dirties each process-wide link object, resets them all with one call and compares the fields
// with their start-up values.
TEST(ProcessState, ResetPutsEveryProcessWideObjectBack) {
    g_ParaDoc.m_wPara[5] = 7;
    g_ParaCtrl.m_wPara[9] = 3;
    g_ParaCtrl.m_bCrcLink = 0;
    g_awLiveImage[200] = 0xBEEF;
    MarkWordReceived(200);
    g_nCommError = 2;
    g_dlgDownload.m_bRun = 1;
    g_dlgDownload.m_strState = "busy";

    ResetProcessState();

    // A new CPara supplies the expected words, so the check follows its defaults.
    const CPara fresh;
    EXPECT_EQ(g_ParaDoc.m_wPara, fresh.m_wPara);
    EXPECT_EQ(g_ParaCtrl.m_wPara, fresh.m_wPara);
    EXPECT_EQ(g_ParaCtrl.m_bCrcLink, fresh.m_bCrcLink);
    EXPECT_EQ(g_awLiveImage[200], 0);
    // The received mark is set by its own call, so clearing the word's value does not prove it
    // gone.
    EXPECT_FALSE(WordReceived(200));
    EXPECT_EQ(g_nCommError.load(), 0);
    EXPECT_EQ(g_dlgDownload.m_bRun, 0);
    EXPECT_EQ(g_dlgDownload.m_strState, "");
    EXPECT_EQ(g_dlgDownload.m_nUpdateState, UPDATE_STATE_STOPPED);
}
