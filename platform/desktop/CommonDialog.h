// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

// The one shared Open / Save As dialog object. Like the control it stands
// for, it keeps its filter and start folder between uses; each user sets what
// it needs. No extension is ever added, and an existing file is replaced
// without asking.
class CommonDialog
{
public:
    enum class Mode { Open, Save };

    virtual ~CommonDialog() = default;

    // Filter list in the "Description|pattern|Description|pattern" form.
    void setFilter(const QString &filter) { filter_ = filter; }
    QString filter() const { return filter_; }
    void setInitDir(const QString &folder) { initDir_ = folder; }
    QString initDir() const { return initDir_; }
    // Where the next dialog opens: the start folder, or without one the
    // current folder, which is where the user last chose a file.
    QString startFolder() const;
    void setFileName(const QString &path) { fileName_ = path; }
    // After a successful show: the chosen full path and its bare name.
    QString fileName() const { return fileName_; }
    QString fileTitle() const;

    // Both return false when the user cancelled; fileName() and the current
    // folder are then unchanged. OK makes the chosen file's folder current.
    bool showOpen(QWidget *parent);
    bool showSave(QWidget *parent);

    // "HTML Files|*.html|All Files|*.*" as Qt name filters ("HTML Files (*.html)").
    static QStringList nameFilters(const QString &filter);

protected:
    // Asks the user for a path; an empty result means cancel.
    virtual QString ask(Mode mode, QWidget *parent) = 0;

private:
    bool show(Mode mode, QWidget *parent);

    QString filter_;
    QString initDir_;
    QString fileName_;
};

// Defined in CommonDialogService.cpp, beside the choice of the real dialog.
CommonDialog &commonDialog();
// Installs a replacement (tests); nullptr restores the real dialog.
void setCommonDialog(CommonDialog *replacement);

} // namespace platform
