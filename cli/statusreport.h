// SPDX-License-Identifier: GPL-3.0-or-later
// What --status prints, the same whether the one-shot action asked the keyboard itself or a
// running window answered from what it knows.
#pragma once

#include <QString>

class DataPaths;

struct StatusReport {
    bool found = false; // a keyboard is there, usable or not
    bool usable = false; // and it may be opened and answers
    QString reason; // why it is not usable (or not found)
    QString product;
    QString firmware;
    int layout = 0;
    int profile = 0; // 0-based
    int profiles = 0;

    // The text (or one line of JSON) --status prints, ending in a new line.
    QString text(const DataPaths &paths, bool json) const;
    int exitCode() const;
};

// A profile as its button is labelled: 0 -> "P01".
QString profileLabel(int k);
