// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace markbench {

enum class TagCase { Lower, Upper };

// A set of texts compared as tagLower or tagUpper forms them, without a folded
// copy of a text all in ASCII to look it up: such a text is folded as it is
// hashed and compared, and kept as bytes. Only a text with other characters
// is folded first. The set keeps its own copies, so a text inserted need not
// outlive it.
class FoldedTagSet
{
public:
    // Room from the start for about expectedTexts, so a set that reaches
    // that is not moved to larger room on its way.
    explicit FoldedTagSet(TagCase tagCase, size_t expectedTexts = 0);

    // A text made ready for a look-up, its place in the set already asked
    // of memory: made some texts ahead, look-ups do not wait for memory.
    struct Probe
    {
        QStringView key;
        bool ascii = true;
        quint32 hash = 0;
        QString scratch;
    };
    Probe probe(QStringView text) const;
    // Asks memory for the text kept where the probe's look-up begins, once
    // its place has come.
    void prefetchKey(const Probe &probe) const;

    void insert(const Probe &probe);
    bool contains(const Probe &probe) const;
    void insert(QStringView text) { insert(probe(text)); }
    bool contains(QStringView text) const { return contains(probe(text)); }

private:
    // A text kept: its ASCII letters in small letters, as bytes in one buffer
    // when all of it is ASCII (so lookups stay in little memory), else its
    // folded form on its own.
    struct Slot
    {
        quint32 hash = 0;
        quint32 size = 0;
        quint64 where = kEmpty;
    };
    static constexpr quint64 kEmpty = ~quint64(0);
    static constexpr quint64 kFolded = quint64(1) << 63;

    bool equal(const Slot &slot, QStringView comparable, bool ascii) const;
    size_t find(QStringView comparable, bool ascii, quint32 hash) const;
    void grow();

    TagCase case_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::vector<char> ascii_;
    std::vector<QString> folded_;
};

// Where name (in tagUpper's case) first occurs in text compared in upper
// case, or -1; an ASCII text is searched as it is, any other in scratch.
qsizetype indexOfUpperName(QStringView text, QStringView upperName, QString &scratch);

} // namespace markbench
