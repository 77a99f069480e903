#pragma once
// A main frame and its view, fed byte by byte as the serial port does.
#include <gtest/gtest.h>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/download.h"
#include "support/ctrlframes.h"

class ReceiverTest : public ::testing::Test {
  protected:
    static constexpr int kPort = 3;

    // The frame's constructor resets the shared controller set and updater.
    void SetUp() override {
        g_dlgDownload.m_nAnswer = 0;
        g_dlgDownload.m_bRun = 0;
    }

    void Feed(const Bytes& bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(view.OnRxByte(b, kPort), 0);
    }

    CMainFrame frame;
    CKestroView view{frame};
};
