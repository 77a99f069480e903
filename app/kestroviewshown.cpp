// The shown copies of the setting groups and where each came from. A copy is
// what the group's controls were last set to; it goes out with another
// setting of its word only when this controller gave it: typed for it, or
// reported by it. What the refresh showed from an earlier controller, or
// before this one reported the value, is on the screen but never on the line.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/kestroview.h"
#include "app/settingrow.h"

namespace {

int GroupOf(int id, size_t groups) {
    const SettingRow* row = FindSettingRow(id);
    const int group = row ? ShownGroupOf(*row) : -1;
    return group >= 0 && static_cast<size_t>(group) < groups ? group : -1;
}

}  // namespace

double& CKestroView::ShownCopy(int id) {
    const int group = GroupOf(id, m_shown.size());
    if (group < 0) {
        m_noShownCopy = kShownNever;
        return m_noShownCopy;
    }
    return m_shown[static_cast<size_t>(group)];
}

ShownFrom& CKestroView::ShownCopyFrom(int id) {
    const int group = GroupOf(id, m_shownFrom.size());
    if (group < 0) {
        m_noShownFrom = ShownFrom::Typed;
        return m_noShownFrom;
    }
    return m_shownFrom[static_cast<size_t>(group)];
}

std::optional<double> CKestroView::PartnerShownCopy(int id, std::string& why) const {
    const SettingRow* row = FindSettingRow(id);
    const int group = GroupOf(id, std::min(m_shown.size(), m_shownFrom.size()));
    if (!row || group < 0) {
        why = kNotePartnerNotShown;
        return std::nullopt;
    }
    switch (m_shownFrom[static_cast<size_t>(group)]) {
        case ShownFrom::Refused:
            why = kNotePartnerCannotGo;
            return std::nullopt;
        case ShownFrom::Received:
            // The refresh copies whatever the received value holds, which
            // until this controller reports it is an earlier one's. Once it
            // has, its value is the copy (also where the refresh has not yet
            // caught up with a newer report).
            // The value as decoded from this controller's frames: an opened
            // file shows in the same members but is not the controller's.
            if (const std::optional<double> reported =
                    m_ctrl.ReportedValue(row->value.Name(), row->value.Index()))
                return reported;
            why = kNoteNotReported;
            return std::nullopt;
        case ShownFrom::Typed:
            break;
    }
    const double shown = m_shown[static_cast<size_t>(group)];
    if (std::isnan(shown)) {
        why = kNotePartnerNotShown;
        return std::nullopt;
    }
    return shown;
}

void CKestroView::ForgetReceivedCopies() {
    m_shown.assign(m_shown.size(), kShownNever);
    m_shownFrom.assign(m_shown.size(), ShownFrom::Received);
}
