// The ribbon refresh's routines as the scheduler calls them: each runs the
// setting rows of its routine (app/ribbonrefresh.h).
#include "app/kestroview.h"
#include "app/ribbonrefresh.h"

// Phase 1 of RunRefreshPhase calls this and then RefreshStatusValues, after the login countdown. A
// tick that closes the link on a communication error returns before both.
void CKestroView::RefreshRpmLabels() {
    CRibbonRefresh(*this).Run(RefreshRoutine::RpmLabels);
}

void CKestroView::RefreshStatusValues() {
    CRibbonRefresh(*this).Run(RefreshRoutine::StatusValues);
}

// Phase 2, together with RefreshFunctionParas; spread over five phases, a routine comes round
// every fifth tick.
void CKestroView::RefreshMotorParas() {
    CRibbonRefresh(*this).Run(RefreshRoutine::MotorParas);
}

void CKestroView::RefreshFunctionParas() {
    CRibbonRefresh(*this).Run(RefreshRoutine::FunctionParas);
}

void CKestroView::RefreshLimitParas() {
    CRibbonRefresh(*this).Run(RefreshRoutine::LimitParas);
}

void CKestroView::RefreshProtectParas() {
    CRibbonRefresh(*this).Run(RefreshRoutine::ProtectParas);
}

void CKestroView::RefreshLimitLabels() {
    CRibbonRefresh(*this).Run(RefreshRoutine::LimitLabels);
}

// Shares the last phase with RefreshWheelParas, after which the cycle restarts at phase 0.
void CKestroView::RefreshCoeffTables() {
    CRibbonRefresh(*this).Run(RefreshRoutine::CoeffTables);
}

void CKestroView::RefreshWheelParas() {
    CRibbonRefresh(*this).Run(RefreshRoutine::WheelParas);
}
