// SPDX-License-Identifier: MIT
#include "platform/core/SettingsStore.h"

#include <QSettings>

namespace platform {

// Keeps string settings in one QSettings object, which the constructor opens on the user's native
// store and atFile() on an INI file. Single values are addressed as "section/key", while
// readSection() enters the section as a group; both ways of reading pass through asText(). Writes
// go to the QSettings object first, and flush() makes it exchange changes with the store.
SettingsStore::SettingsStore(const QString &organization)
#ifdef Q_OS_WIN
    // Sections straight under HKEY_CURRENT_USER\Software\<organization>; given no
    // program name, Qt would put them under a key "OrganizationDefaults".
    : settings_(std::make_unique<QSettings>(
          QStringLiteral("HKEY_CURRENT_USER\\Software\\") + organization, QSettings::NativeFormat))
#else
    : settings_(
          std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization))
#endif
{
}

std::unique_ptr<SettingsStore> SettingsStore::atFile(const QString &path)
{
    // The private constructor leaves settings_ null, so it must be filled before the store is
    // handed out; make_unique could not reach that constructor.
    std::unique_ptr<SettingsStore> store(new SettingsStore);
    store->settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return store;
}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the full
// type to delete it.
SettingsStore::~SettingsStore() = default;

static QString address(const QString &section, const QString &key)
{
    return section + u'/' + key;
}

// An INI value holding an unquoted comma reads back as a list; it is still one text.
static QString asText(const QVariant &value)
{
    // A list of red and blue comes back as "red, blue".
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString SettingsStore::read(const QString &section, const QString &key,
                            const QString &fallback) const
{
    const QVariant value = settings_->value(address(section, key));
    // The fallback stands in for an absent key only; a stored empty text is returned as empty.
    return value.isValid() ? asText(value) : fallback;
}

void SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    settings_->setValue(address(section, key), value);
}

QList<QPair<QString, QString>> SettingsStore::readSection(const QString &section) const
{
    QList<QPair<QString, QString>> values;
    settings_->beginGroup(section);
    const QStringList keys = settings_->childKeys();
    for (const QString &key : keys)
        values.append({key, asText(settings_->value(key))});
    // The group is state of the shared QSettings object: left open, it would prefix the addresses
    // of later reads and writes.
    settings_->endGroup();
    return values;
}

void SettingsStore::flush()
{
    settings_->sync();
}

} // namespace platform
