#pragma once
// Which localisation table a look-up reads: the default table, or the speech-bubble dialog
// lines.

enum class LOCALIZATION_STRUCTURE { DEFAULT = 0, DIALOGS = 1 };
