// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for a command-line action: a QtCore program that makes its application object, prints
// one line and exits.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::puts(qPrintable(QCoreApplication::applicationName()));
    return 0;
}
