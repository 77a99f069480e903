#pragma once
// State of the firmware updater that the receiver and the main frame share.
// The update engine and its dialog shell build on these members.
#include <string>

// m_nUpdateState values every side agrees on.
constexpr int UPDATE_STATE_SEND_NEXT = 1;  // the bootloader answered; send the next package
constexpr int UPDATE_STATE_STOPPED = 200;  // before the main frame exists / dialog closed
constexpr int UPDATE_STATE_IDLE = 255;     // main frame up, no update running

class CDownload {
public:
    int m_bRun = 0;
    std::string m_strFileName;
    int m_nPackage = 0;
    int m_nUpdateState = UPDATE_STATE_STOPPED;
    int m_nWaitTicks = 0;
    int m_nRetries = 0;
    int m_nDetectCount = 0;
    // Answer to the last package: 1 acknowledged, -1 refused, 0 none yet. Set
    // by the receiver, consumed by the update engine.
    int m_nAnswer = 0;
    std::string m_strState;
};

extern CDownload g_dlgDownload;
