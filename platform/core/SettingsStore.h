// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QSettings;

namespace platform {

// Per-user string settings addressed by section and key, under one
// application name. An absent value reads as the caller's default. Writes
// that fail (unwritable store) are dropped silently: settings never stop a
// program from working.
class SettingsStore
{
public:
    // The user's native store for the given organization.
    explicit SettingsStore(const QString &organization);
    // An INI file at the given path (tests).
    static std::unique_ptr<SettingsStore> atFile(const QString &path);
    ~SettingsStore();

    QString read(const QString &section, const QString &key, const QString &fallback = {}) const;
    void write(const QString &section, const QString &key, const QString &value);
    // Every key and value of a section, in the store's order (keys sorted by
    // name, which is the order the programs create theirs in).
    QList<QPair<QString, QString>> readSection(const QString &section) const;
    // Writes pending changes and reads back what the store holds now, changes
    // other processes made included.
    void flush();

private:
    SettingsStore() = default;
    std::unique_ptr<QSettings> settings_;
};

} // namespace platform
