#pragma once
// The process-wide link objects, defined together in processstate.cpp so that
// there is one place that owns them and one way to put them all back:
//   g_ParaDoc, g_ParaCtrl   the document's and the controller's parameter sets (link/para.h)
//   g_awLiveImage           the newer dialect's word image and which words arrived
//   (link/liveimage.h) g_nCommError            the port's communication-error code
//   (link/serialport.h) g_dlgDownload           the firmware updater's shared state
//   (link/download.h)

// Puts every process-wide link object back to its state at program start, as
// tests need between cases. Not for the running program: the main frame's
// constructor then readies them for a connection (CLinkFrame()).
void ResetProcessState();
