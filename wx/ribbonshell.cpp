#include "wx/ribbonshell.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <utility>

#include "wx/coretext.h"
#include "wx/editcommit.h"
#include "wx/ribbonspin.h"

namespace {

constexpr int kRowsPerColumn = 3;
// A spin whose table row gives no range.
constexpr int kSpinDefaultMin = -1000000;
constexpr int kSpinDefaultMax = 1000000;

wxString FromUtf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

bool IsButtonKind(RibbonKind k) {
    return k == RibbonKind::Button || k == RibbonKind::MenuButton;
}

// A plain square picture for buttons: the table names no pictures.
wxBitmap ButtonPicture(int id) {
    static const wxColour tints[] = {wxColour(70, 110, 170), wxColour(60, 140, 100),
                                     wxColour(170, 110, 50), wxColour(130, 80, 150)};
    wxBitmap bmp(24, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxTRANSPARENT_BRUSH);
    dc.SetBrush(wxBrush(tints[id % 4]));
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    dc.DrawRoundedRectangle(2, 2, 20, 20, 4);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// The table's widths were measured for a drop-down whose arrow takes a few
// pixels; GTK's arrow and padding take far more, and a 68-pixel "Port" list
// would show "COM" of "COM12". A combo therefore grows until its widest item
// shows, up to twice the table's width, so a list of long names still leaves
// room for the rest of the panel.
void FitComboToItems(wxComboBox* combo, const RibbonControl& c) {
    if (c.width <= 0)
        return;
    int widest = 0;
    for (const auto& item : c.items)
        widest = std::max(widest, combo->GetTextExtent(FromUtf8(item)).x);
    const int needed = combo->GetSizeFromTextSize(widest).x;
    const int width = std::min(std::max(c.width, needed), 2 * c.width);
    if (width != c.width) {
        combo->SetMinSize(wxSize(width, -1));
        combo->SetSize(wxSize(width, -1));
    }
}

// Shows text in a combo without a command: the item it names, else the text
// itself over the list (as the refresh shows "Race Rsp" over the PC13 list).
// Returns the item shown, or wxNOT_FOUND.
int ShowComboText(wxComboBox* combo, const wxString& text) {
    const int index = combo->FindString(text, true);
    if (index != wxNOT_FOUND) {
        if (combo->GetSelection() != index)
            combo->SetSelection(index);
    } else if (combo->GetValue() != text) {
        combo->ChangeValue(text);
    }
    return index;
}

}  // namespace

RibbonShell::RibbonShell(wxRibbonBar* bar, const RibbonModel& model) : m_bar(bar) {
    for (const RibbonCategory& category : model.categories) {
        auto* page = new wxRibbonPage(m_bar, wxID_ANY, FromUtf8(category.name));
        for (const RibbonPanel& panelModel : category.panels) {
            auto* panel = new wxRibbonPanel(page, wxID_ANY, FromUtf8(panelModel.name), wxNullBitmap,
                                            wxDefaultPosition, wxDefaultSize,
                                            wxRIBBON_PANEL_NO_AUTO_MINIMISE);
            BuildPanel(panel, panelModel);
        }
    }
    for (auto& [id, entry] : m_entries) ApplyEnable(entry);
    m_bar->Realize();
}

RibbonShell::Place& RibbonShell::NewPlace(int id, const RibbonControl& control, size_t& index) {
    Entry& e = m_entries[id];
    index = e.places.size();
    Place& place = e.places.emplace_back();
    place.control = &control;
    return place;
}

void RibbonShell::BuildPanel(wxWindow* panel, const RibbonPanel& model) {
    // Controls stand in columns of three rows; a run of buttons shares one
    // button bar that takes a column of its own.
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    int rows = 0;
    const auto& controls = model.controls;
    for (size_t i = 0; i < controls.size();) {
        const RibbonControl& c = controls[i];
        if (IsButtonKind(c.kind)) {
            auto* buttons = new wxRibbonButtonBar(panel);
            for (; i < controls.size() && IsButtonKind(controls[i].kind); ++i) {
                const RibbonControl& b = controls[i];
                const wxBitmap picture = ButtonPicture(b.id);
                size_t index = 0;
                if (b.kind == RibbonKind::MenuButton) {
                    buttons->AddDropdownButton(b.id, FromUtf8(b.label), picture);
                    for (size_t k = 0; k < b.itemIds.size(); ++k) {
                        NewPlace(b.itemIds[k], b, index);
                        m_entries[b.itemIds[k]].menuParent = b.id;
                    }
                } else {
                    buttons->AddButton(b.id, FromUtf8(b.label), picture);
                }
                NewPlace(b.id, b, index).buttons = buttons;
                if (index == 0)
                    m_entries[b.id].buttonLabel = b.label;
            }
            buttons->Bind(
                wxEVT_RIBBONBUTTONBAR_CLICKED,
                [this, buttons](wxRibbonButtonBarEvent& ev) { FireFromBar(ev.GetId(), buttons); });
            buttons->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED,
                          [this, buttons](wxRibbonButtonBarEvent& ev) {
                              auto it = m_entries.find(ev.GetId());
                              if (it != m_entries.end())
                                  OnDropdown(ev, *it->second.Control());
                              FollowPointer(buttons);
                          });
            columns->Add(buttons, 0, wxEXPAND | wxALL, 1);
            column = nullptr;
            continue;
        }
        if (!column || rows == kRowsPerColumn) {
            column = new wxBoxSizer(wxVERTICAL);
            columns->Add(column, 0, wxALL, 2);
            rows = 0;
        }
        AddWindowControl(c, panel, column);
        ++rows;
        ++i;
    }
    panel->SetSizer(columns);
}

void RibbonShell::AddWindowControl(const RibbonControl& c, wxWindow* parent, wxSizer* column) {
    switch (c.kind) {
        case RibbonKind::CheckBox:
        case RibbonKind::Label:
        case RibbonKind::Edit:
        case RibbonKind::Spin:
        case RibbonKind::Combo:
            break;
        default:
            return;
    }
    size_t index = 0;
    Place& place = NewPlace(c.id, c, index);
    const wxSize size(c.width > 0 ? c.width : wxDefaultCoord, wxDefaultCoord);
    const wxString label = FromUtf8(c.label);
    const wxString text = FromUtf8(c.text);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* window = nullptr;
    wxStaticText* caption = nullptr;
    const auto fire = [this, id = c.id, index](wxEvent&) { Fire(id, index); };
    if (c.kind == RibbonKind::CheckBox) {
        window = new wxCheckBox(parent, wxID_ANY, label);
        window->Bind(wxEVT_CHECKBOX, fire);
    } else if (c.kind == RibbonKind::Label) {
        window = new wxStaticText(parent, wxID_ANY, label);
    } else {
        // The caption exists even when the table gives none, so the core
        // can relabel the control; an empty one takes no room.
        caption = new wxStaticText(parent, wxID_ANY, label);
        caption->Show(!c.label.empty());
        row->Add(caption, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        if (c.kind == RibbonKind::Edit) {
            auto* edit =
                new wxTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, size, wxTE_PROCESS_ENTER);
            BindEditCommit(edit, place.edited, [this, id = c.id, index] { Fire(id, index); });
            window = edit;
        } else if (c.kind == RibbonKind::Spin) {
            auto* spin = new RibbonSpinEdit(parent, size, c.hasRange ? c.minValue : kSpinDefaultMin,
                                            c.hasRange ? c.maxValue : kSpinDefaultMax, text);
            spin->SetCommand([this, id = c.id, index] { Fire(id, index); });
            window = spin;
        } else {
            wxArrayString items;
            for (const auto& item : c.items) items.Add(FromUtf8(item));
            // A list with an edit box also takes a typed value, sent with
            // Enter. One without takes nothing typed, but can still show a
            // text the core puts over its item.
            const long style = c.hasEditBox ? wxTE_PROCESS_ENTER : 0;
            auto* combo =
                new wxComboBox(parent, wxID_ANY, "", wxDefaultPosition, size, items, style);
            if (!c.hasEditBox)
                combo->SetEditable(false);
            FitComboToItems(combo, c);
            if (!c.text.empty())
                ShowComboText(combo, text);
            combo->Bind(wxEVT_COMBOBOX, [this, id = c.id, index](wxCommandEvent& ev) {
                m_entries.at(id).places[index].item = ev.GetSelection();
                Fire(id, index);
            });
            if (c.hasEditBox)
                combo->Bind(wxEVT_TEXT_ENTER, fire);
            window = combo;
        }
    }
    row->Add(window, 1, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxEXPAND | wxBOTTOM, 2);
    place.window = window;
    place.caption = caption;
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        place.item = combo->GetSelection();
}

void RibbonShell::OnDropdown(wxRibbonButtonBarEvent& event, const RibbonControl& c) {
    // Menu item ids must stay below 0x7FFF, so items are numbered by position.
    wxMenu menu(FromUtf8(c.menuTitle));
    const size_t count = std::min(c.items.size(), c.itemIds.size());
    for (size_t k = 0; k < count; ++k) {
        wxMenuItem* item =
            menu.Append(wxID_HIGHEST + 1 + static_cast<int>(k), FromUtf8(c.items[k]));
        auto it = m_entries.find(c.itemIds[k]);
        item->Enable(it != m_entries.end() && it->second.handler && it->second.wanted);
    }
    menu.Bind(wxEVT_MENU, [this, &c, count](wxCommandEvent& ev) {
        const int k = ev.GetId() - (wxID_HIGHEST + 1);
        if (k >= 0 && static_cast<size_t>(k) < count)
            Fire(c.itemIds[k]);
    });
    event.PopupMenu(&menu);
}

void RibbonShell::Fire(int id, size_t place) {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.handler)
        return;
    Entry& e = it->second;
    Handler handler = e.handler;  // the handler may rebind its own id
    const size_t before = std::exchange(e.acting, place);
    handler();
    e.acting = before;
}

void RibbonShell::FireFromBar(int id, wxRibbonButtonBar* bar) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    const auto& places = it->second.places;
    for (size_t k = 0; k < places.size(); ++k)
        if (places[k].buttons == bar) {
            Fire(id, k);
            break;
        }
    FollowPointer(bar);
}

void RibbonShell::FollowPointer(wxRibbonButtonBar* bar) {
    // A button bar draws a button as hovered from the pointer's last move
    // over it. While a command's modal dialog (or a drop-down's menu) is up,
    // the bar hears nothing of the pointer, which has moved on to the
    // dialog; the button would stay dark until the pointer crossed it again.
    // The bar is told where the pointer is now. Its pressed look ends as
    // the click's handling returns.
    const wxPoint at = bar->ScreenToClient(wxGetMousePosition());
    if (bar->GetClientRect().Contains(at)) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(at);
        move.SetEventObject(bar);
        bar->ProcessWindowEvent(move);
    } else {
        wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
        leave.SetEventObject(bar);
        bar->ProcessWindowEvent(leave);
    }
}

void RibbonShell::ApplyEnable(Entry& e) {
    const bool on = e.handler && e.wanted;
    // A menu button is usable when any of its sub-items is.
    bool buttonOn = on;
    if (e.menuParent == 0 && e.Control()->kind == RibbonKind::MenuButton)
        for (int sub : e.Control()->itemIds) buttonOn = buttonOn || IsBound(sub);
    for (Place& place : e.places) {
        if (place.window)
            place.window->Enable(on);
        if (place.buttons && e.menuParent == 0) {
            place.buttons->EnableButton(place.control->id, buttonOn);
            place.buttonEnabled = buttonOn;
        }
    }
}

bool RibbonShell::Bind(int id, Handler handler) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    it->second.handler = std::move(handler);
    ApplyEnable(it->second);
    if (it->second.menuParent)
        ApplyEnable(m_entries.at(it->second.menuParent));
    return true;
}

bool RibbonShell::IsBound(int id) const {
    auto it = m_entries.find(id);
    return it != m_entries.end() && it->second.handler;
}

bool RibbonShell::Has(int id) const {
    return m_entries.count(id) != 0;
}

wxWindow* RibbonShell::ControlWindow(int id, size_t place) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || place >= it->second.places.size())
        return nullptr;
    return it->second.places[place].window;
}

size_t RibbonShell::Places(int id) const {
    auto it = m_entries.find(id);
    return it == m_entries.end() ? 0 : it->second.places.size();
}

wxRibbonButtonBar* RibbonShell::ButtonBar(int id, size_t place) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || place >= it->second.places.size())
        return nullptr;
    return it->second.places[place].buttons;
}

bool RibbonShell::IsButtonEnabled(int id, size_t place) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end() || place >= it->second.places.size())
        return false;
    const Place& p = it->second.places[place];
    return p.buttons && p.buttonEnabled;
}

std::string RibbonShell::GetText(int id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return {};
    wxWindow* w = it->second.Acting().window;
    if (auto* t = dynamic_cast<wxTextCtrl*>(w))
        return t->GetValue().utf8_string();
    if (auto* c = dynamic_cast<wxComboBox*>(w))
        return c->GetValue().utf8_string();
    if (auto* s = dynamic_cast<RibbonSpinEdit*>(w))
        return s->GetTextValue().utf8_string();
    if (w)
        return w->GetLabel().utf8_string();
    return {};
}

void RibbonShell::SetText(int id, const std::string& text) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    Entry& e = it->second;
    const wxString value = CoreText(text);
    for (Place& place : e.places) {
        wxWindow* w = place.window;
        if (auto* t = dynamic_cast<wxTextCtrl*>(w)) {
            if (t->GetValue() != value) {
                t->ChangeValue(value);  // no event: this is not the user
                place.edited = false;   // and leaving it now sends nothing
            }
        } else if (auto* c = dynamic_cast<wxComboBox*>(w)) {
            const int shown = ShowComboText(c, value);
            if (shown != wxNOT_FOUND)
                place.item = shown;
        } else if (auto* s = dynamic_cast<RibbonSpinEdit*>(w)) {
            s->ChangeValue(value);  // shown as given, even beyond the arrows' range
        } else if (auto* l = dynamic_cast<wxStaticText*>(w)) {
            l->SetLabel(value);
        } else if (place.buttons && e.menuParent == 0) {
            e.buttonLabel = text;
            place.buttons->SetButtonText(id, value);
        }
    }
}

int RibbonShell::GetSelection(int id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return -1;
    const Place& place = it->second.Acting();
    auto* c = dynamic_cast<wxComboBox*>(place.window);
    if (!c)
        return -1;
    if (!place.control->hasEditBox)
        return place.item;
    // Typing an item's text into a list with an edit box picks that item.
    const int picked = c->GetSelection();
    if (picked == wxNOT_FOUND)
        return c->FindString(c->GetValue(), true);
    return picked;
}

void RibbonShell::SetSelection(int id, int index) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    // An index past the items leaves the list as it is; a negative one clears
    // it. A list's items are the table's, and GTK counts a list's items by
    // walking them: the refresh sets lists of hundreds of items every cycle.
    for (Place& place : it->second.places) {
        auto* c = dynamic_cast<wxComboBox*>(place.window);
        if (!c || index >= static_cast<int>(place.control->items.size()))
            continue;
        place.item = index < 0 ? -1 : index;
        if (index >= 0) {
            c->SetSelection(index);
        } else {
            c->SetSelection(wxNOT_FOUND);
            c->ChangeValue("");
        }
    }
}

bool RibbonShell::GetCheck(int id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return false;
    if (auto* c = dynamic_cast<wxCheckBox*>(it->second.Acting().window))
        return c->GetValue();
    return false;
}

void RibbonShell::SetCheck(int id, bool checked) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    for (const Place& place : it->second.places)
        if (auto* c = dynamic_cast<wxCheckBox*>(place.window))
            c->SetValue(checked);
}

void RibbonShell::Enable(int id, bool enabled) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    it->second.wanted = enabled;
    ApplyEnable(it->second);
}

void RibbonShell::SetLabel(int id, const std::string& label) {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    Entry& e = it->second;
    const wxString text = CoreText(label);
    for (Place& place : e.places) {
        if (place.caption) {
            if (place.caption->GetLabel() == text)
                continue;
            place.caption->SetLabel(text);
            place.caption->Show(!text.empty());
            place.caption->GetParent()->Layout();
        } else if (place.window) {
            place.window->SetLabel(text);
        } else if (place.buttons && e.menuParent == 0) {
            e.buttonLabel = label;
            place.buttons->SetButtonText(id, text);
            place.buttons->Realize();
        }
    }
}

std::string RibbonShell::GetLabel(int id) const {
    auto it = m_entries.find(id);
    if (it == m_entries.end())
        return {};
    const Entry& e = it->second;
    const Place& place = e.Acting();
    if (place.caption)
        return place.caption->GetLabel().utf8_string();
    if (place.window)
        return place.window->GetLabel().utf8_string();
    if (place.buttons && e.menuParent == 0)
        return e.buttonLabel;
    return {};
}
