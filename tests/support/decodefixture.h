#pragma once
// A main frame and its view with a fresh live word image, fed controller
// frames byte by byte through the receiver, as the serial port delivers them.
#include <gtest/gtest.h>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "support/ctrlframes.h"

class DecodeTest : public ::testing::Test {
  protected:
    static constexpr int kPort = 3;

    // The frame's constructor has reset the controller set; the live image is
    // the receiver's own and outlives views.
    void SetUp() override {
        g_awLiveImage.fill(0);
        ForgetReceivedWords();
    }

    void Feed(const Bytes& bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(view.OnRxByte(b, kPort), 0);
    }

    CKestroView& V() { return view; }
    CMainFrame& F() { return frame; }

    CMainFrame frame;
    CKestroView view{frame};
};
