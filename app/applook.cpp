/*
 * Maps a command id to the scheme it selects, assigning the whole scheme anew so that neither flag
 * is left over from the previous look, and returns a reference to the member, which the next call
 * overwrites.
 */
#include "app/applook.h"

const AppLookScheme& AppLook::Apply(unsigned look) {
    m_nAppLook = look;
    // Saved before m_scheme is replaced, so the tone outlives styles that ignore it: 217, then
    // 208, then 300 ends in Office2007, still Silver.
    const Office2007Tone tone = m_scheme.tone;
    switch (look) {
        case 205:
            m_scheme = {VisualStyle::Basic, tone, false, false};
            break;
        case 206:
            m_scheme = {VisualStyle::OfficeXP, tone, false, false};
            break;
        case 207:
            m_scheme = {VisualStyle::Windows, tone, false, false};
            break;
        case 208:
            m_scheme = {VisualStyle::Office2003, tone, true, false};
            break;
        case 209:
            m_scheme = {VisualStyle::VS2005, tone, true, false};
            break;
        case 210:
            m_scheme = {VisualStyle::VS2008, tone, true, false};
            break;
        case 219:
            m_scheme = {VisualStyle::Windows7, tone, true, true};
            break;
        default: {
            Office2007Tone next = tone;
            if (look == 215)
                next = Office2007Tone::Blue;
            if (look == 216)
                next = Office2007Tone::Black;
            if (look == 217)
                next = Office2007Tone::Silver;
            if (look == 218)
                next = Office2007Tone::Aqua;
            m_scheme = {VisualStyle::Office2007, next, true, false};
            break;
        }
    }
    return m_scheme;
}
