#pragma once

#include <QString>

// The folder of Qt's own translations (qtbase_LANGUAGE.qm), for its context menus and
// dialogs: the system's on Linux; on Windows translations/ beside the program, which ships
// them.
QString QtTranslationsFolder();
