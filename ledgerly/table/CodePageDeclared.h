// SPDX-License-Identifier: MIT
#pragma once

#include "ledgerly/table/CodePage.h"

#include <QByteArrayView>

#include <optional>

namespace ledgerly {

// The page a dBASE or FoxPro language driver byte (header byte 29) stands
// for; nullopt for 0 and for bytes neither defines.
std::optional<CodePage> codePageOfLanguageDriver(int languageDriver);

// The page a .cpg file beside a table names, in the forms programs write
// ("UTF-8", "ISO-8859-1", "88591", "1252", "CP1251", "ANSI 1252", "LDID/87"...);
// nullopt when it names none this program knows.
std::optional<CodePage> codePageOfCpgText(QByteArrayView text);

} // namespace ledgerly
