/*
 * Turns a parameter set's words into the bytes of a parameter file and back. Both directions walk
 * kParaFileRanges in order, so a word's place in the file follows from the ranges before it: word
 * 99 comes after 54 words, at bytes 108 and 109. Saving encodes the full form; loading accepts
 * either size and marks the source of each word it fills.
 */
#include "link/parafile.h"

#include <string>

#include "link/filereplace.h"
#include "link/para.h"
#include "link/regularfile.h"

namespace {

// Byte count alone selects the form: 54 + 12 + 90 words make 312 bytes, and 192 more make 696.
// Zero means neither form.
size_t RangesFor(size_t byteCount) {
    if (byteCount == kParaFileShortSize)
        return kParaFileShortRanges;
    if (byteCount == kParaFileFullSize)
        return kParaFileRanges.size();
    return 0;
}

}  // namespace

// A size that is neither form gives an empty vector.
std::vector<uint8_t> EncodeParaFile(const CPara& para, size_t byteCount) {
    std::vector<uint8_t> out;
    out.reserve(byteCount);
    const size_t ranges = RangesFor(byteCount);
    for (size_t r = 0; r < ranges; ++r) {
        const auto [first, count] = kParaFileRanges[r];
        for (int w = first; w < first + count; ++w) {
            out.push_back(static_cast<uint8_t>(para.m_wPara[w] & 0xFF));
            out.push_back(static_cast<uint8_t>(para.m_wPara[w] >> 8));
        }
    }
    return out;
}

bool DecodeParaFile(std::span<const uint8_t> bytes, CPara& para) {
    const size_t ranges = RangesFor(bytes.size());
    // Refused before the first write, so a bad size leaves the set untouched.
    if (ranges == 0)
        return false;
    size_t at = 0;
    for (size_t r = 0; r < ranges; ++r) {
        const auto [first, count] = kParaFileRanges[r];
        for (int w = first; w < first + count; ++w, at += 2) {
            para.m_wPara[w] = static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
        }
        para.SetWordSource(first, count, ParaSource::File);
    }
    // Words a shorter file does not hold keep their values, but what an
    // earlier file gave there is not this file's; a block read from the
    // controller stays the controller's.
    for (size_t r = ranges; r < kParaFileRanges.size(); ++r) {
        const auto [first, count] = kParaFileRanges[r];
        for (int w = first; w < first + count; ++w)
            if (para.m_aWordSource[w] == ParaSource::File)
                para.m_aWordSource[w] = ParaSource::None;
    }
    return true;
}

ParaFileCoverage ReportedFileCoverage(const CPara& controller) {
    for (size_t r = 0; r < kParaFileRanges.size(); ++r) {
        const auto [first, count] = kParaFileRanges[r];
        for (int w = first; w < first + count; ++w) {
            // Ranges are checked in file order, so a gap in the settings is reported even when the
            // CAN block is missing too.
            if (!controller.WordReported(w))
                return r < kParaFileShortRanges ? ParaFileCoverage::SettingsMissing
                                                : ParaFileCoverage::CanBlockMissing;
        }
    }
    return ParaFileCoverage::Whole;
}

bool CPara::SaveParaFile(const std::string& path) const {
    const std::vector<uint8_t> image = EncodeParaFile(*this, kParaFileFullSize);
    return ReplaceFileContents(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

ParaFileLoad CPara::LoadParaFile(const std::string& path) {
    const ReadOnlyFile file(path);
    switch (file.Result()) {
        case FileOpen::Opened:
            break;
        case FileOpen::NotRegular:
            return ParaFileLoad::NotRegular;
        case FileOpen::CannotOpen:
            return ParaFileLoad::Unreadable;
    }
    // Checked before reading; the decoder checks again on the bytes actually read, in case the
    // size changed in between.
    if (file.Size() > kParaFileFullSize)
        return ParaFileLoad::WrongSize;
    std::string bytes;
    // One byte more than the largest form is enough to tell a wrong size.
    if (!file.ReadUpTo(kParaFileFullSize + 1, bytes))
        return ParaFileLoad::Unreadable;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // Working values are not computed here; DeriveWorkingValues takes them from the loaded words.
    if (!DecodeParaFile(std::span(data, bytes.size()), *this))
        return ParaFileLoad::WrongSize;
    return ParaFileLoad::Loaded;
}
