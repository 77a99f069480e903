#pragma once
// A main frame and its view with a fresh live word image, fed controller
// frames byte by byte through the receiver, as the serial port delivers them.
#include <gtest/gtest.h>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/processstate.h"
#include "support/ctrlframes.h"

// Every case starts from the process state of a fresh program: the base is
// built, and so resets it, before the frame readies it for a connection.
struct FreshProcessState {
    FreshProcessState() { ResetProcessState(); }
};

class DecodeTest : public ::testing::Test, private FreshProcessState {
  protected:
    static constexpr int kPort = 3;

    void Feed(const Bytes& bytes) {
        for (uint8_t b : bytes) ASSERT_EQ(view.OnRxByte(b, kPort), 0);
    }

    CKestroView& V() { return view; }
    CMainFrame& F() { return frame; }

    CMainFrame frame;
    CKestroView view{frame};
};
