#include "app/kestroview.h"

// Older-dialect typed frame in m_abyRxBuf[2..13]. The receiver has already
// applied the effects every valid frame has (including the dialect flag of a
// type-0 frame); the per-type decoding comes with the live values.
void CKestroView::DecodeLegacyFrame(int /*type*/) {}
