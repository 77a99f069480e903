// Steps of the scheduler whose work arrives with the ribbon refresh, the
// display of a loaded parameter set and the pending operations. Each file that
// brings one of them removes its empty body here.
#include "app/kestroview.h"

void CKestroView::StepPendingOp(const LocalDateTime& /*now*/) {}
