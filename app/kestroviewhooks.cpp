// Steps of the scheduler whose work arrives with the ribbon refresh, the
// display of a loaded parameter set and the pending operations. Each file that
// brings one of them removes its empty body here.
#include "app/kestroview.h"

void CKestroView::RefreshRpmLabels() {}
void CKestroView::RefreshStatusValues() {}
void CKestroView::RefreshMotorParas() {}
void CKestroView::RefreshFunctionParas() {}
void CKestroView::RefreshLimitParas() {}
void CKestroView::RefreshProtectParas() {}
void CKestroView::RefreshLimitLabels() {}
void CKestroView::RefreshCoeffTables() {}
void CKestroView::RefreshWheelParas() {}
void CKestroView::ShowDocParas() {}
void CKestroView::StepPendingOp(const LocalDateTime& /*now*/) {}
