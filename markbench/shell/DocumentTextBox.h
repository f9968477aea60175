// SPDX-License-Identifier: MIT
#pragma once

#include "markbench/shell/DocumentText.h"
#include "markbench/shell/ShownText.h"

#include <QPlainTextEdit>

namespace markbench {

// A document window's text box. Its characters are the document's text
// except where the box cannot hold a character as it is (see DocumentText);
// everything that reads or adds text here (save, copy, cut, paste, drag and
// drop, Find, Print, the accessible text) goes through the real text.
class DocumentTextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DocumentTextBox(QWidget *parent = nullptr);

    // Replaces the whole text with the prepared one.
    void showText(const ShownText &shown);
    // The real text from position from to to (-1: the end), each break "\n".
    DocumentText realText(int from = 0, int to = -1) const;
    // Maps positions in the box and offsets into the real text, both ways.
    DocumentText offsets() const;
    // The selected part of the real text.
    QString selectedRealText() const;
    // The text as written to the file, each line with its own end.
    QString fileText(platform::LineEnd usual) const;
    // Inserts what the user typed or pasted at the caret, replacing the selection.
    void insertUserText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // What is typed next takes the format at the caret; it must not take a
    // stand-in's mark or a break's line end from it.
    void dropHiddenFormat();

    BoxShape shape_;
};

} // namespace markbench
