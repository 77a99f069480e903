/*
 * Keeps each control's state in maps keyed by id, filled once from the model. Every accessor
 * except Has goes through Known, which records an id the table lacks; reads then return an empty
 * or negative answer and writes do nothing. The model is held by reference and read again for
 * combo items, so it must outlive the ribbon.
 */
#include "support/fakeribbon.h"

FakeRibbon::FakeRibbon(const RibbonModel& model) : m_model(model) {
    for (const RibbonControl* control : model.AllControls()) {
        if (control->id == 0 || !m_ids.insert(control->id).second) {
            continue;  // a shared id is one command: the first control stands for it
        }
        m_texts[control->id] = control->text;
        m_selections[control->id] = -1;
        m_checks[control->id] = false;
        m_enabled[control->id] = true;
        m_labels[control->id] = control->label;
    }
}

bool FakeRibbon::Known(int id) const {
    if (m_ids.count(id) != 0) {
        return true;
    }
    m_unknownIds.push_back(id);
    return false;
}

bool FakeRibbon::Has(int id) const {
    return m_ids.count(id) != 0;
}

std::string FakeRibbon::GetText(int id) const {
    // The constructor enters each known id in this map, so at() cannot throw here.
    return Known(id) ? m_texts.at(id) : "";
}

void FakeRibbon::SetText(int id, const std::string& text) {
    if (Known(id)) {
        // The selection is left alone, so a combo can show typed text that differs from its
        // selected item.
        m_texts[id] = text;
        ++m_writes[id];
    }
}

int FakeRibbon::GetSelection(int id) const {
    return Known(id) ? m_selections.at(id) : -1;
}

void FakeRibbon::SetSelection(int id, int index) {
    if (!Known(id)) {
        return;
    }
    // Counted before the index is checked, so a write that leaves the combo unchanged still
    // counts.
    ++m_writes[id];
    const RibbonControl* control = m_model.Find(id);
    const int count = static_cast<int>(control->items.size());
    if (index >= count) {
        return;
    }
    if (index < 0) {
        m_selections[id] = -1;
        m_texts[id].clear();
        return;
    }
    m_selections[id] = index;
    m_texts[id] = control->items[static_cast<size_t>(index)];
}

bool FakeRibbon::GetCheck(int id) const {
    return Known(id) && m_checks.at(id);
}

void FakeRibbon::SetCheck(int id, bool checked) {
    if (Known(id)) {
        m_checks[id] = checked;
    }
}

void FakeRibbon::Enable(int id, bool enabled) {
    if (Known(id)) {
        m_enabled[id] = enabled;
    }
}

void FakeRibbon::SetLabel(int id, const std::string& label) {
    if (Known(id)) {
        m_labels[id] = label;
    }
}

bool FakeRibbon::IsEnabled(int id) const {
    return Known(id) && m_enabled.at(id);
}

std::string FakeRibbon::GetLabel(int id) const {
    return Known(id) ? m_labels.at(id) : "";
}
