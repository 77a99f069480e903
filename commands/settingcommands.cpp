// The setting commands: every ribbon edit or combo that stands for one
// controller setting runs the recipe below with its row's blanks filled in.
// The controller's own frames bring the value back and the ribbon refresh
// then shows what it adopted, so a command never reads anything back.
#include "commands/settingcommands.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/settingrow.h"
#include "app/statusbar.h"
#include "link/liveimage.h"
#include "link/livetext.h"
#include "link/para.h"
#include "link/paracatalogue.h"

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The text after the conversion of a one-number printf format ("%.0fA": "A").
std::string SuffixOf(std::string_view format) {
    size_t i = 0;
    while ((i = format.find('%', i)) != std::string_view::npos) {
        if (i + 1 < format.size() && format[i + 1] == '%') {
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < format.size() && !std::isalpha(static_cast<unsigned char>(format[j]))) ++j;
        std::string suffix;
        for (size_t k = j + 1; k < format.size(); ++k) {
            suffix += format[k];
            if (format[k] == '%' && k + 1 < format.size() && format[k + 1] == '%')
                ++k;
        }
        return std::string(Trim(suffix));
    }
    return {};
}

class SettingCommand {
  public:
    SettingCommand(CKestroView& view, const SettingRow& row)
        : m_view(view),
          m_row(row),
          m_c(row.command),
          m_ribbon(*view.m_frame.m_pRibbon),
          m_crc(view.m_frame.m_bCrcProtocol != 0) {}

    void Run() {
        double typed = 0;
        if (!Read(typed))
            return;
        const double v = m_c.convert ? m_c.convert(m_view, typed) : typed;
        const double n = m_c.scale ? m_c.scale(m_view, v) : v;
        const ShownHolds holds = m_crc ? m_c.shownNewer : m_c.shownOlder;
        if (m_c.storeFirst)
            Store(holds, v, n, std::nan(""));
        const CommandRange& range = m_crc ? m_c.newerRange : m_c.olderRange;
        if (!range.Accepts(v)) {
            // Out-of-range entries are ignored without a word. One stored
            // first stays shown until the refresh, but is nobody's value to
            // send with another setting.
            if (m_c.storeFirst && holds != ShownHolds::Nothing)
                m_view.ShownCopyFrom(m_row.id) = ShownFrom::Refused;
            return;
        }
        if (std::isnan(n)) {
            Refuse(kNoteNotReported);
            return;
        }
        if (m_c.guard) {
            std::string why;
            if (!m_c.guard(m_view, m_row, v, why)) {
                if (!why.empty())
                    Refuse(why);
                return;
            }
        }

        double word = std::nan("");
        const bool encoderHere = m_crc ? m_c.newer == NewerPath::Encoder : m_c.older;
        // Rows whose shown copy is the merged word (or its byte) merge on
        // either dialect, also where nothing is sent.
        const bool keepsWord =
            !m_c.storeFirst && (holds == ShownHolds::Word || holds == ShownHolds::WordHigh);
        const bool needsWord = (m_crc && m_c.newer == NewerPath::Word) ||
                               (encoderHere && m_c.gets == EncoderGets::Word && !m_c.encoderArg) ||
                               (keepsWord && m_c.word != kNoWord);
        const bool wordSent = (m_crc && m_c.newer == NewerPath::Word) ||
                              (encoderHere && m_c.gets == EncoderGets::Word && !m_c.encoderArg);
        if (needsWord && !Merge(n, word, wordSent))
            return;

        if (m_crc && m_c.newer == NewerPath::Word) {
            const auto bits = static_cast<uint16_t>(static_cast<long long>(word));
            m_view.m_frame.m_abyLongFrame[4] = LoByte(bits);
            m_view.m_frame.m_abyLongFrame[5] = HiByte(bits);
            m_view.m_frame.SendFrame(m_c.word, 2);
        } else if (encoderHere) {
            const double arg = EncoderArgument(v, n, word);
            if (std::isnan(arg)) {
                Refuse(kNotePartnerNotShown);
                return;
            }
            if (!EncoderFrameHolds(arg)) {
                RefuseWidth();
                return;
            }
            // An encoder that refuses the value sends nothing; the command goes on.
            m_view.m_frame.SendEncoded(m_c.encoder, arg, m_c.point);
        }

        if (!m_c.storeFirst)
            Store(holds, v, n, word);
        if (!m_c.echo.empty())
            m_ribbon.SetText(m_row.id, FormatPrintf(m_c.echo, m_c.echoOf ? m_c.echoOf(v) : v));
        if (m_c.reselect)
            m_ribbon.SetSelection(m_row.id, static_cast<int>(v));
    }

  private:
    bool Read(double& typed) {
        if (m_c.read == CommandRead::Item) {
            // A combo with nothing picked gives no item to send.
            const int item = m_ribbon.GetSelection(m_row.id);
            typed = item;
            m_typed = ItemText(item);
            return item >= 0;
        }
        const std::string text = m_ribbon.GetText(m_row.id);
        m_typed = text;
        const auto number =
            m_c.read == CommandRead::Text
                ? m_c.parse(text)
                : ParseSettingNumber(text, m_c.read == CommandRead::Real, UnitOf(m_row));
        if (!number) {
            const std::string_view what = m_c.read == CommandRead::Text ? m_c.parsesAs : "a number";
            Refuse("\"" + text + "\" is not " + std::string(what));
            return false;
        }
        typed = *number;
        return true;
    }

    // The item a combo shows at `item`, to name it in a note.
    std::string ItemText(int item) const {
        const RibbonControl* control = MainRibbon().Find(m_row.id);
        if (control && item >= 0 && static_cast<size_t>(item) < control->items.size())
            return control->items[static_cast<size_t>(item)];
        return FormatPrintf("item %d", item);
    }

    // The field of the row's word that n goes into, as the controller reads
    // it: signed where the parameter word catalogue says so, unless the row
    // takes no sign at all. A point that fills both bytes of its word stands
    // for the field its second byte holds as well.
    FieldFit RowField() const {
        bool isSigned = IsSignedParaBits(m_c.word, m_c.first, m_c.count);
        for (const WordSource& source : m_c.rest)
            if (source.from == From::Typed)
                isSigned = isSigned || IsSignedParaBits(m_c.word, source.first, source.count);
        return {m_c.count, isSigned && !m_c.noSign};
    }

    // Whether the number the row's encoder puts into its frame fits the place
    // the frame has for it. A value the encoder refuses by its own range is
    // left to the encoder, which sends nothing and says nothing.
    bool EncoderFrameHolds(double arg) const {
        if (!EncoderAccepts(m_c.encoder, arg, m_c.point, m_crc))
            return true;
        const std::optional<EncoderCarriage> carried = EncoderCarries(m_c.encoder, arg, m_crc);
        if (!carried)
            return true;
        FieldFit fit = carried->fit;
        fit.isSigned = fit.isSigned && !m_c.noSign;
        // An encoder that adds one to its value would carry -0.4 as 1.
        if (!fit.isSigned && std::signbit(arg))
            return false;
        return fit.Holds(carried->value);
    }

    // The word with n in its field and the rest from the row's sources; false
    // (and nothing sent) when n does not fit the field or a source is unknown.
    // `sent`: the word goes to the controller (else it only becomes the shown copy).
    bool Merge(double n, double& word, bool sent) {
        const double whole = std::trunc(n);
        if (!RowField().Holds(whole)) {
            RefuseWidth();
            return false;
        }
        const auto value = static_cast<long long>(whole);
        const unsigned hi = (1u << m_c.count) - 1u;
        const unsigned fieldMask = hi << m_c.first;
        unsigned bits = 0;
        for (const WordSource& source : m_c.rest) {
            if (source.from == From::None)
                continue;
            double part = 0;
            if (!SourceValue(source, n, sent, part))
                return false;
            // Sources are received values and shown copies, all of them
            // whole numbers well inside long long; anything else adds no bits.
            const bool whole = std::fabs(part) < 9.0e18;
            const auto raw =
                whole ? static_cast<unsigned>(static_cast<long long>(part)) >> source.shift : 0u;
            const unsigned mask = source.count >= 16 ? 0xFFFFu : (1u << source.count) - 1u;
            bits |= (raw & mask) << source.first;
        }
        bits = (bits & ~fieldMask) | ((static_cast<unsigned>(value) << m_c.first) & fieldMask);
        bits |= m_c.setBits;
        word = static_cast<double>(bits & 0xFFFFu);
        return true;
    }

    bool SourceValue(const WordSource& source, double n, bool sent, double& value) {
        switch (source.from) {
            case From::Typed:
                value = n;
                return true;
            case From::State:
            case From::ReceivedOf: {
                // The word's other fields as the controller reported them; a
                // word it never reported has none to keep.
                if (m_crc && !WordReceived(m_c.word)) {
                    Refuse(FormatPrintf("the controller has not reported word %d yet", m_c.word));
                    return false;
                }
                const SettingRow* partner =
                    source.from == From::ReceivedOf ? FindSettingRow(source.control) : nullptr;
                if (source.from == From::ReceivedOf && !partner) {
                    value = 0;
                    return true;
                }
                const StateValue& held = partner ? partner->value : source.state;
                // Bits that go out are the controller's own: the value as it
                // was decoded from this controller's frames, which an opened
                // file does not change. A field its word carries may still
                // wait for the block that decodes it.
                const std::optional<double> reported =
                    m_view.m_ctrl.ReportedValue(held.Name(), held.Index());
                if (sent && !reported) {
                    Refuse(kNoteNotReported);
                    return false;
                }
                value = reported ? *reported : held.Get(m_view.m_ctrl);
                return true;
            }
            case From::ParaWord:
                if (!WordReceived(source.control)) {
                    Refuse(FormatPrintf("the controller has not reported word %d yet",
                                        source.control));
                    return false;
                }
                value = g_ParaCtrl.m_wPara[static_cast<size_t>(source.control)];
                return true;
            case From::ShownOf: {
                std::string why;
                std::optional<double> shown = m_view.PartnerShownCopy(source.control, why);
                // A word that only becomes the shown copy (an older
                // controller takes none of it) may hold what the partner's
                // control shows, whoever gave it: nothing of it is sent.
                if (!shown && !sent &&
                    m_view.ShownCopyFrom(source.control) == ShownFrom::Received &&
                    !std::isnan(m_view.ShownCopy(source.control)))
                    shown = m_view.ShownCopy(source.control);
                if (!shown) {
                    Refuse(why);
                    return false;
                }
                value = *shown;
                if (!ShownPartnerFits(source, value)) {
                    Refuse(kNotePartnerCannotGo);
                    return false;
                }
                return true;
            }
            case From::None:
                break;
        }
        return false;
    }

    // A partner's shown copy that is one number of its own (not a word the
    // bits are picked from) must fit the bits it takes in this word: a value
    // typed there and refused, or kept from a controller of the other
    // dialect, is not cut down to a number nobody typed.
    bool ShownPartnerFits(const WordSource& source, double value) const {
        const SettingRow* partner = FindSettingRow(source.control);
        if (!partner)
            return true;
        const ShownHolds holds = m_crc ? partner->command.shownNewer : partner->command.shownOlder;
        const bool ownNumber = holds == ShownHolds::Value || holds == ShownHolds::Sent ||
                               holds == ShownHolds::WholeValue;
        if (!ownNumber || source.shift != 0)
            return true;
        const FieldFit fit{source.count, IsSignedParaBits(m_c.word, source.first, source.count)};
        return fit.Holds(std::trunc(value));
    }

    double EncoderArgument(double v, double n, double word) const {
        if (m_c.encoderArg)
            return m_c.encoderArg(m_view, v, n);
        switch (m_c.gets) {
            case EncoderGets::Value:
                return v;
            case EncoderGets::Word:
                return word;
            case EncoderGets::Sent:
                break;
        }
        return n;
    }

    void Store(ShownHolds holds, double v, double n, double word) {
        double& shown = m_view.ShownCopy(m_row.id);
        if (holds != ShownHolds::Nothing)
            m_view.ShownCopyFrom(m_row.id) = ShownFrom::Typed;
        switch (holds) {
            case ShownHolds::Nothing:
                break;
            case ShownHolds::Value:
                shown = v;
                break;
            case ShownHolds::Sent:
                shown = n;
                break;
            case ShownHolds::Word:
                shown = word;
                break;
            case ShownHolds::WordHigh:
                shown =
                    std::isnan(word) ? word : static_cast<double>(static_cast<unsigned>(word) >> 8);
                break;
            case ShownHolds::IntoReceived: {
                // The controller's word with this control's byte in it: what
                // the word will read once the controller has taken the value.
                const unsigned field = ((1u << m_c.count) - 1u) << m_c.first;
                // Before the controller has reported the word, it holds
                // the word just sent; what the members show then (an opened
                // file, an earlier controller) is nobody's, and with nothing
                // sent the copy waits for the controller's report.
                const std::optional<double> reported =
                    m_view.m_ctrl.ReportedValue(m_row.value.Name(), m_row.value.Index());
                double base = reported ? *reported : word;
                if (std::isnan(base)) {
                    base = m_row.value.Get(m_view.m_ctrl);
                    m_view.ShownCopyFrom(m_row.id) = ShownFrom::Received;
                }
                const auto received = static_cast<unsigned>(static_cast<long long>(base));
                const auto own = static_cast<unsigned>(static_cast<long long>(n)) << m_c.first;
                shown = static_cast<double>(((received & ~field) | (own & field)) & 0xFFFFu);
                break;
            }
            case ShownHolds::WholeValue:
                shown = std::trunc(v);
                break;
        }
    }

    void RefuseWidth() { Refuse("\"" + m_typed + "\" does not fit the setting"); }

    // Nothing goes out: the status pane says why, and the control is put
    // back to the controller's value at the next refresh (so until then the
    // controller's value, once reported, is what the group holds).
    void Refuse(const std::string& why) {
        m_view.ShownCopy(m_row.id) = kShownNever;
        m_view.ShownCopyFrom(m_row.id) = ShownFrom::Received;
        if (!m_view.m_frame.m_pStatusBar)
            return;
        const RibbonControl* control = MainRibbon().Find(m_row.id);
        const std::string name =
            control && !control->label.empty() ? control->label : std::string(m_row.symbol);
        m_view.m_frame.m_pStatusBar->ShowNote(kStatusPaneMessage,
                                              name + ": " + why + "; nothing was sent.");
    }

    CKestroView& m_view;
    const SettingRow& m_row;
    const CommandSpec& m_c;
    IRibbon& m_ribbon;
    const bool m_crc;
    std::string m_typed;  // what the user typed or picked, for a note
};

}  // namespace

void RunSettingCommand(CKestroView& view, const SettingRow& row) {
    const CommandSpec& c = row.command;
    if (c.read == CommandRead::Disabled) {
        view.m_notices.Post(kCustomVersionDisabled);
        return;
    }
    if (c.read == CommandRead::Press) {
        c.rule(view, row);
        return;
    }
    // A command is issued by its own control; without one there is nothing to read.
    IRibbon* ribbon = view.m_frame.m_pRibbon;
    if (!ribbon || !ribbon->Has(row.id))
        return;
    if (c.rule) {
        c.rule(view, row);
        return;
    }
    if (c.read == CommandRead::NoEffect) {
        (void)ribbon->GetText(row.id);
        return;
    }
    SettingCommand(view, row).Run();
}

std::optional<double> ParseSettingNumber(std::string_view text, bool real, std::string_view unit) {
    text = Trim(text);
    if (!unit.empty() && text.size() > unit.size() && text.ends_with(unit))
        text = Trim(text.substr(0, text.size() - unit.size()));
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    const char* end = text.data() + text.size();
    if (real) {
        double value = 0;
        const auto [p, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
        if (ec != std::errc() || p != end || !std::isfinite(value))
            return std::nullopt;
        // "-0" and "-0.0" are 0, as a whole-number edit reads them: a
        // negative zero would be refused where a field takes no sign.
        return value == 0 ? 0.0 : value;
    }
    long long value = 0;
    const auto [p, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || p != end || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<double>(value);
}

std::string UnitOf(const SettingRow& row) {
    if (!row.command.unit.empty())
        return std::string(row.command.unit);
    if (!row.command.echo.empty())
        return SuffixOf(row.command.echo);
    if (row.refresh.show == ShowAs::Number)
        return SuffixOf(row.refresh.format);
    return {};
}

void CKestroView::RegisterSettingCommands() {
    for (const SettingRow& row : SettingRows()) {
        if (row.id == 0 || !row.command.Has())
            continue;
        m_commands.Add(row.id, [this, &row] { RunSettingCommand(*this, row); });
    }
}
