// SPDX-License-Identifier: MIT
#include "platform/desktop/QtCommonDialog.h"

#include <QDir>
#include <QFileDialog>

namespace platform {

// Shows one Qt file dialog for opening or saving, set up from the filter, start folder and file
// name the base class supplies, and returns the chosen path, or an empty string when the user
// cancels.
QString QtCommonDialog::ask(Mode mode, QWidget *parent)
{
    QFileDialog dialog(parent);
    // A desktop's own file chooser shows the title it is given and no other.
    dialog.setWindowTitle(mode == Mode::Open ? QStringLiteral("Open") : QStringLiteral("Save As"));
    dialog.setAcceptMode(mode == Mode::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(mode == Mode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // When saving, an existing file is accepted without a question, so a caller that wants one has
    // to ask it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(filter());
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDirectory(startFolder());
    if (!fileName().isEmpty())
        dialog.selectFile(fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace platform
