// SPDX-License-Identifier: MIT
#include "markbench/shell/FindNext.h"

#include <QTest>

using namespace markbench;

// One search after another from a starting selection, as successive Find
// clicks give them; -1 stands for "cannot find".
class FindNextTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the text, the search settings, the starting selection and the starts of the
    // hits expected one after another. Direction 1 searches down and 0 searches up.
    void successiveSearches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("matchCase");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        // The start of the previous hit is a column of its own, because a caret that still stands
        // there is treated differently from one that has moved.
        QTest::addColumn<int>("lastFoundStart");
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QList<int>>("hits");

        // Each search goes on from the last hit, so the hits are 0, 2 and 4. The fourth search
        // fails instead of starting again at the top.
        QTest::newRow("ababab from the start")
            << "ababab"
            << "ab" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{0, 2, 4, -1};
        QTest::newRow("overlapping aaa")
            << "aaa"
            << "a" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{0, 1, 2, -1};
        QTest::newRow("HTML finds html without Match Case")
            << "<p><html>"
            << "HTML" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{4, -1};
        QTest::newRow("HTML misses html with Match Case")
            << "<p><html>"
            << "HTML" << 1 << 1 << 0 << 0 << 0 << true << QList<int>{-1};
        QTest::newRow("Match Case still finds the exact text")
            << "html HTML"
            << "HTML" << 1 << 1 << 0 << 0 << 0 << true << QList<int>{5, -1};
        // Nothing begins before offset 0, so the first upward search already fails, although the
        // text holds the word twice.
        QTest::newRow("upward from the start")
            << "abcabc"
            << "abc" << 0 << 0 << 0 << 0 << 0 << true << QList<int>{-1};
        // From the caret, a hit must begin two characters before it; after a
        // hit, anything that begins before the hit counts.
        QTest::newRow("upward: hit just before the caret is skipped")
            << "xabxab"
            << "ab" << 0 << 0 << 5 << 0 << 0 << false << QList<int>{1, -1};
        // With the caret at 6, the hit at 4 begins exactly two characters before it and counts. In
        // the row above the caret is at 5, so that hit is one too near and 1 comes first.
        QTest::newRow("upward: hits two before the caret and earlier")
            << "xabxab"
            << "ab" << 0 << 0 << 6 << 0 << 0 << false << QList<int>{4, 1, -1};
        // From caret 4 the first hit begins at 2. The next ones begin at 1 and 0 although they
        // overlap the hit before, since an upward search needs no gap between hits.
        QTest::newRow("upward overlapping")
            << "aaaa"
            << "aa" << 0 << 0 << 4 << 0 << 0 << false << QList<int>{2, 1, 0, -1};
        // The selection covers the first "two", at 4 to 6. A fresh search may find the selected
        // word itself, so 4 comes before 12.
        QTest::newRow("selected word found again, then the next")
            << "one two one two"
            << "two" << 0 << 1 << 4 << 3 << 0 << true << QList<int>{4, 12, -1};
        // The caret at 2 differs from the last hit's start at 0, so the word that begins right at
        // the caret counts.
        QTest::newRow("moved caret: search begins at the caret")
            << "ababab"
            << "ab" << 0 << 1 << 2 << 0 << 0 << false << QList<int>{2, 4, -1};
        // Here the caret equals the last hit's start and the search is not fresh. The hit at 0 is
        // passed over, or the same word would be found for ever.
        QTest::newRow("caret on the last hit's start skips one character")
            << "ababab"
            << "ab" << 0 << 1 << 0 << 0 << 0 << false << QList<int>{2, 4, -1};
        // "one" and "two" with one character for each break take offsets 0 to 7, so "three" begins
        // at 8. Counting two for each break would give 10.
        QTest::newRow("line breaks count one character")
            << "one\ntwo\nthree"
            << "three" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{8, -1};
        // Upper-casing must not shift offsets where a capital is longer (ß).
        QTest::newRow("offsets survive letters with longer capitals")
            << QString::fromUtf8("ßxß html") << "HTML" << 0 << 1 << 0 << 0 << 0 << true
            << QList<int>{4, -1};
        QTest::newRow("needle longer than the text")
            << "ab"
            << "abc" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{-1};

        // Both hits lie beyond 32767, where an offset kept in 16 signed bits would go wrong. Each
        // replacement swaps six characters for six, so the length stays 60000.
        QString big(60000, u'.');
        big.replace(40010, 6, QStringLiteral("needle"));
        big.replace(59990, 6, QStringLiteral("NEEDLE"));
        QTest::newRow("60000 characters, hits past 40000")
            << big << "Needle" << 0 << 1 << 0 << 0 << 0 << true << QList<int>{40010, 59990, -1};
        // With Match Case on, the capitals at 59990 are passed over and the first upward hit is at
        // 40010.
        QTest::newRow("60000 characters upward from the end")
            << big << "needle" << 1 << 0 << 60000 << 0 << 0 << false << QList<int>{40010, -1};
    }

    void successiveSearches()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(int, matchCase);
        QFETCH(int, direction);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, lastFoundStart);
        QFETCH(bool, fresh);
        QFETCH(QList<int>, hits);

        // One state and one selection serve the whole row. FindNext changes the state, and the
        // loop hands each result's selection to the next search, so the order of the expected hits
        // matters.
        FindState state;
        state.findText = needle;
        state.matchCase = matchCase;
        state.findDirection = direction;
        state.lastFoundStart = lastFoundStart;
        state.freshSearch = fresh;
        TextSelection selection{selStart, selLength};
        QList<int> got;
        for (int expected : hits) {
            const FindResult result = FindNext(text, selection, state);
            // An expected -1 means that nothing is found, and then the selection must come back
            // unchanged.
            QCOMPARE(result.found, expected >= 0);
            if (result.found)
                QCOMPARE(result.selection, (TextSelection{expected, needle.size()}));
            else
                QCOMPARE(result.selection, selection);
            selection = result.selection;
            // This holds after a miss too: the last found start always follows the selection, and
            // the search is no longer fresh.
            QCOMPARE(state.lastFoundStart, selection.start);
            QVERIFY(!state.freshSearch);
        }
    }
};

QTEST_MAIN(FindNextTest)
#include "FindNextTest.moc"
