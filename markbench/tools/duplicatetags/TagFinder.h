// SPDX-License-Identifier: MIT
#pragma once

#include <QStringView>

#include <bit>

namespace markbench {

// Finds the tags of a text one after another as NextTag does, with the "<"
// and ">" of 64 characters at a time held as bits, so each tag costs a few
// bit operations instead of two searches.
class TagFinder
{
public:
    explicit TagFinder(QStringView text) : text_(text) {}

    // The next tag at or after position; position moves just past it. Without
    // one returns an empty view and leaves position as it was.
    QStringView next(qsizetype &position)
    {
        const qsizetype open = find(true, position);
        if (open == text_.size())
            return {};
        const qsizetype close = find(false, open + 1);
        if (close == text_.size())
            return {};
        position = close + 1;
        return text_.sliced(open, close - open + 1);
    }

private:
    // The first "<" (or ">") at or after from, or the text's size.
    qsizetype find(bool opening, qsizetype from)
    {
        const qsizetype n = text_.size();
        while (from < n) {
            const qsizetype block = from & ~qsizetype(63);
            if (block != block_)
                loadBlock(block);
            const quint64 marks = (opening ? lt_ : gt_) & (~quint64(0) << (from - block));
            if (marks)
                return block + std::countr_zero(marks);
            from = block + 64;
        }
        return n;
    }
    void loadBlock(qsizetype block);

    QStringView text_;
    qsizetype block_ = -1;
    quint64 lt_ = 0;
    quint64 gt_ = 0;
};

} // namespace markbench
