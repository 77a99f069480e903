// The view's display of an opened parameter file: the scheduler calls this
// once after the document has loaded a file.
#include "app/kestroview.h"
#include "link/loadedset.h"
#include "link/para.h"

void CKestroView::ShowDocParas() {
    ShowLoadedParaSet(m_ctrl, g_ParaDoc);
}
