// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "datapaths.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private copy of the shipped data tree in a temporary directory, made the current directory
// for the test's lifetime so that every "./modules/..." path of the program resolves into it.
class TestModules {
public:
    // copyShipped false gives an empty modules/ tree (only its sub-directories).
    explicit TestModules(bool copyShipped = true);
    ~TestModules();

    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const; // relative to modules/, e.g. "setting/HWDef.bin"
    DataPaths paths() const; // both trees this modules/
    bool writeFile(const QString &relative, const QByteArray &content) const;
    QByteArray readFile(const QString &relative) const;
    bool removeFile(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_previousCurrent;
};

// Copies a directory tree, files and sub-directories, into to (made when missing).
void copyTree(const QString &from, const QString &to);
// The shipped data tree of the source checkout (data/modules).
QString shippedDataDir();
// The build's bin/ directory, where q5config lives.
QString binDir();
// A copy of the build's q5config with the shipped data tree beside it, in dir/bin; returns that
// directory.
QString copyProgram(const QString &dir);
