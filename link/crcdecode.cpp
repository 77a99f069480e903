#include "app/kestroview.h"

// Newer-dialect block: six parameter words, low byte first, in m_abyRxBuf[2..13].
// Storing them in the live image and the controller set, and turning them
// into the view's values, comes with the parameter word catalogue.
void CKestroView::DecodeCrcBlock(int /*blockId*/) {}
