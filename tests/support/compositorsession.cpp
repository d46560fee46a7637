// SPDX-License-Identifier: GPL-3.0-or-later
#include "compositorsession.h"

QString CompositorSession::modulesPath(const QString &relative) const
{
    return m_programDir + QStringLiteral("/modules/") + relative;
}

QString CompositorSession::scratchPath(const QString &name) const
{
    return m_dir.filePath(QStringLiteral("scratch/") + name);
}

void CompositorSession::endProcess(QProcess &process, int graceMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // After a kill the wait below collects the process; after a normal end it returns at once.
    // With graceMs 500 the call lasts about 1500 ms at most.
    if (!process.waitForFinished(graceMs))
        process.kill();
    process.waitForFinished(1000);
}

QProcessEnvironment CompositorSession::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these a client cannot fall back to the X display the tests were started from.
    for (const char *name : { "DISPLAY", "XAUTHORITY" })
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), m_dir.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    // Rules already set are kept and ours goes last, since later rules win in Qt: "a.debug=false"
    // becomes "a.debug=false;q5.ui.info=true". Replacing the value would drop what the caller
    // asked for.
    const QString rules = env.value(QStringLiteral("QT_LOGGING_RULES"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"),
        (rules.isEmpty() ? QString() : rules + QLatin1Char(';')) + QStringLiteral("q5.ui.info=true"));
    return env;
}
