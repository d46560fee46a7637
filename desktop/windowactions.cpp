// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowactions.h"

#include "busservice.h"
#include "commandactions.h"
#include "desktopnotifier.h"
#include "devicepayloads.h"
#include "myqquickview.h"
#include "profilestore.h"
#include "statusreport.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QSettings>
#include <QWidget>

namespace {
// Carries out actions asked for from outside by driving the window itself, and answers through a
// Reply callback. A change runs between the view's beginApply and endApply, and its ticket leads
// the applyFinished report back to the waiting caller, so an answer may come after the method has
// returned. Requests that can be refused at once are answered directly. Apart from that, the
// view's signals are turned into profile, link and result signals, which publishTo and
// notifyThrough pass on to the bus and the notifier.
constexpr int pictureEffectBase = 0x33; // effect code of user picture 0
const QString applied = QStringLiteral("applied");

// Leaves the output empty and puts the reason into the error text. Callers pass exitcode::usage
// when the request itself was wrong, and keep the default when it was sound but could not be
// carried out.
BusAnswer fail(const QString &reason, int code = exitcode::failed)
{
    return { code, QString(), QStringLiteral("q5config: %1\n").arg(reason) };
}
} // namespace

WindowActions::WindowActions(myQQuickView &view, std::function<void()> raise, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_raise(std::move(raise))
{
    connect(&m_view, &myQQuickView::applyFinished, this, [this](int ticket, const QString &result) {
        Q_EMIT applyFinished(result);
        // An apply made in the window itself has no entry here; its result is announced and nobody
        // is answered.
        if (auto it = m_waiting.find(ticket); it != m_waiting.end()) {
            // Copied and taken out before the reply runs: erasing ends the iterator's life, and a
            // callback that starts another action would change m_waiting. It also makes sure that
            // each caller is answered once.
            const Waiting waiting = *it;
            m_waiting.erase(it);
            waiting.reply(waiting.decide(result));
        }
        noteProfile();
    });
    connect(&m_view, &myQQuickView::deviceStateChanged, this, [this] {
        const QString link = DeviceState::linkName(m_view.deviceState().link);
        // The view may report a change of state that leaves the link as it was; only a different
        // link name is passed on.
        if (link != m_link) {
            m_link = link;
            Q_EMIT deviceStateChanged(link);
        }
        noteProfile();
    });
    // noteProfile compares with the profile last noted, so it can hang on several signals without
    // announcing anything twice.
    connect(&m_view, &myQQuickView::keyboardSynced, this, &WindowActions::noteProfile);
    connect(&m_view, &myQQuickView::lightingSynced, this, &WindowActions::noteProfile);
}

// To be called once for a service: a second call would connect again and deliver each event twice.
void WindowActions::publishTo(BusService &service)
{
    connect(this, &WindowActions::profileChanged, &service, &BusService::ProfileChanged);
    connect(this, &WindowActions::deviceStateChanged, &service, &BusService::DeviceStateChanged);
    connect(this, &WindowActions::applyFinished, &service, &BusService::ApplyFinished);
}

void WindowActions::notifyThrough(DesktopNotifier &notifier)
{
    // The notifier is also the context of these connections, so they end with it and the captured
    // reference is not used after its life. The signal counts from 1 and the label from 0, hence
    // the subtraction.
    connect(this, &WindowActions::profileChangedFromOutside, &notifier, [&notifier](int profile) {
        notifier.notify(QStringLiteral("Keyboard profile %1").arg(profileLabel(profile - 1)), QString());
    });
    connect(this, &WindowActions::deviceStateChanged, &notifier,
        [&notifier, last = QString()](const QString &link) mutable {
            // The first link reported is the state found at the start, not a change, so it is only
            // remembered. The lambda is mutable because it keeps the last link between calls.
            const bool first = last.isEmpty();
            last = link;
            if (first)
                return;
            if (link == QLatin1String("connected"))
                notifier.notify(QStringLiteral("Keyboard connected"), QString());
            else if (link == QLatin1String("denied"))
                notifier.notify(QStringLiteral("Keyboard found but it cannot be opened"),
                    QStringLiteral("q5config --doctor says how to fix it"));
            else
                notifier.notify(QStringLiteral("Keyboard disconnected"), QString());
        });
    connect(this, &WindowActions::applyFinished, &notifier, [&notifier](const QString &result) {
        // Other results, such as "applied" and "stored", stay quiet.
        if (result == QLatin1String("failed") || result == QLatin1String("busy"))
            notifier.notify(QStringLiteral("The keyboard did not take a change"),
                QStringLiteral("It is kept and sent again with the next chance (%1)").arg(result));
    });
}

void WindowActions::noteProfile()
{
    const int shown = m_view.currentProfile();
    if (shown != m_shownProfile) {
        // A negative value means that no profile was noted yet. That first one goes out as
        // profileChanged but does not count as a change from outside.
        const bool first = m_shownProfile < 0;
        // Stored before the signals go out, so that a slot leading back here finds nothing new.
        m_shownProfile = shown;
        Q_EMIT profileChanged(shown + 1);
        const QWidget *window = m_view.window();
        // Two cases count as from outside: the profile setProfile asked for, even while the window
        // is active, and a switch made while the window is not. After a request for profile 4,
        // m_askedFromOutside is 3 and matches when index 3 is shown.
        if (!first && (shown == m_askedFromOutside || (window && !window->isActiveWindow())))
            Q_EMIT profileChangedFromOutside(shown + 1);
        // A request covers one change only; otherwise a later click on the same profile in the
        // active window would be taken for it.
        m_askedFromOutside = -1;
    }
}

bool WindowActions::isUsable() const
{
    return m_view.deviceState().link == DeviceState::Link::Connected;
}

// Meaningful only while isUsable() is false: a link that is not denied reads as no keyboard at
// all.
QString WindowActions::unusableReason() const
{
    if (m_view.deviceState().link == DeviceState::Link::Denied)
        return QStringLiteral("the keyboard was found but this user may not open it (permission denied; "
                              "q5config --doctor says how to fix it)");
    return QStringLiteral("no keyboard found");
}

// When this returns false the reply has already been sent, so the caller must return without
// answering again.
bool WindowActions::isProfile(int profile, const Reply &reply) const
{
    const int count = m_view.profileSettings().size();
    if (profile >= 1 && profile <= count)
        return true;
    reply(fail(QStringLiteral("profile %1 does not exist; the keyboard has profiles 1 ... %2")
                   .arg(profile)
                   .arg(count),
        exitcode::usage));
    return false;
}

void WindowActions::invokeRoot(const char *function, const QVariant &argument)
{
    QQuickItem *root = m_view.rootObject();
    if (!root)
        return;
    // An invalid QVariant stands for no argument. Index 0 is a valid one, so the first profile is
    // passed on like the others.
    if (argument.isValid())
        QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(root, function);
}

// work runs before this returns and may capture locals by reference. decide turns the result into
// the answer, possibly much later, so it must own what it captures.
void WindowActions::whenSent(const std::function<void()> &work,
    const std::function<BusAnswer(const QString &)> &decide, const Reply &reply)
{
    const int ticket = m_view.beginApply();
    // Registered first: an apply that sent nothing is reported within endApply.
    m_waiting.insert(ticket, { decide, reply });
    work();
    m_view.endApply(ticket);
}

void WindowActions::status(bool json, const Reply &reply)
{
    const DeviceState &state = m_view.deviceState();
    StatusReport report;
    // A denied keyboard counts as found but not usable, an absent one as neither; both get a
    // reason instead of the device's details.
    report.found = state.link != DeviceState::Link::Absent;
    report.usable = state.link == DeviceState::Link::Connected;
    if (report.usable) {
        report.product = state.product;
        report.firmware = state.firmware;
        report.layout = m_view.kbLayoutType();
        report.profile = m_view.currentProfile();
        report.profiles = m_view.profileSettings().size();
    } else {
        report.reason = unusableReason();
    }
    reply({ report.exitCode(), report.text(m_view.paths(), json), QString() });
}

void WindowActions::setProfile(int profile, const Reply &reply)
{
    if (!isProfile(profile, reply))
        return;
    const int k = profile - 1;
    if (!isUsable()) {
        // The window still shows the profile chosen and switches the keyboard once it can.
        invokeRoot("clickProfile", k);
        reply(fail(QStringLiteral("%1; the window shows %2 and switches the keyboard when it can")
                       .arg(unusableReason(), profileLabel(k))));
        return;
    }
    // Set before the click, because noteProfile may run while the click is handled and must
    // already know where the switch came from.
    m_askedFromOutside = k;
    whenSent([&] { invokeRoot("clickProfile", k); },
        [this, k](const QString &result) {
            // Looked at before the result: when the window holds the click back to ask its
            // question, the profile has not moved, and the result says nothing about the switch.
            if (m_view.currentProfile() != k)
                return fail(QStringLiteral("the window asks about changes not applied yet; %1 is not shown")
                                .arg(profileLabel(k)));
            return result == applied ? BusAnswer()
                                     : fail(QStringLiteral("the keyboard did not take the switch to %1 (%2)")
                                                .arg(profileLabel(k), result));
        },
        reply);
}

void WindowActions::exportProfile(int profile, const QString &file, const Reply &reply)
{
    if (!isProfile(profile, reply))
        return;
    const QString folder = QFileInfo(file).path();
    if (!QFileInfo(folder).isDir()) {
        // A missing folder is the caller's mistake and gets the usage code; a write that fails
        // later gets the general failure code.
        reply(fail(QStringLiteral("%1 could not be written: the folder %2 does not exist").arg(file, folder),
            exitcode::usage));
        return;
    }
    // Starts out as a failure, so a save that sends no report is not taken for a success.
    BusAnswer answer = fail(QStringLiteral("%1 could not be written").arg(file));
    // Connected only for the length of saveProfileTo. The lambda refers to locals of this method,
    // so the connection must be gone before the method returns.
    const auto finished = connect(&m_view, &myQQuickView::profileFileFinished, this,
        [&](int, const QString &action, const QString &result, const QString &detail) {
            if (action == QLatin1String("save") && result != QLatin1String("saved"))
                answer = fail(QStringLiteral("%1 could not be written: %2").arg(file, detail));
            else if (action == QLatin1String("save"))
                answer = BusAnswer();
        });
    m_view.saveProfileTo(profile - 1, file);
    disconnect(finished);
    reply(answer);
}

void WindowActions::importProfile(int profile, const QString &file, const Reply &reply)
{
    if (!isProfile(profile, reply))
        return;
    const int k = profile - 1;
    // The profile menu takes the report and re-reads the profile shown, as after its own LOAD.
    invokeRoot("needShell");
    // Shared, because the deciding callback below may run after this method has returned, when a
    // plain local would be gone.
    auto answer = std::make_shared<BusAnswer>();
    const auto finished = connect(&m_view, &myQQuickView::profileFileFinished, this,
        [&, answer](int, const QString &action, const QString &result, const QString &detail) {
            if (action != QLatin1String("load"))
                return;
            // A refused file is the caller's mistake and gets the usage code; another result than
            // "loaded" is a failure that left the profile alone.
            if (result == QLatin1String("refused"))
                *answer = { exitcode::usage, QString(),
                    QStringLiteral("q5config: %1: %2; nothing imported\n").arg(file, detail) };
            else if (result != QLatin1String("loaded"))
                *answer = fail(QStringLiteral("%1; %2 left as it was").arg(detail, profileLabel(k)));
        });
    // The load happens inside whenSent, so its file report fills the answer before the result of
    // the sending is judged.
    whenSent([&] { m_view.loadProfileFrom(k, file); },
        [this, answer, k](const QString &result) {
            // If the load failed, or the profile is not the one shown, the report on the file
            // settles the answer and the keyboard's result is not looked at.
            if (answer->code != exitcode::done || k != m_view.currentProfile())
                return *answer;
            // Still a success without a usable keyboard, since the file was replaced; the error
            // text only adds a note.
            if (!isUsable())
                return BusAnswer {
                    exitcode::done, QString(),
                    QStringLiteral("q5config: %1; only the profile file was replaced\n").arg(unusableReason())
                };
            return result == applied
                ? *answer
                : fail(QStringLiteral("the keyboard did not take %1 (%2)").arg(profileLabel(k), result));
        },
        reply);
    // The listener captures locals by reference and must go before they do; the shared answer
    // lives on in the callback.
    disconnect(finished);
}

void WindowActions::applyEffect(const QString &effect, const Reply &reply)
{
    QString error;
    const std::optional<EffectChoice> choice = EffectChoice::parse(effect, &error);
    if (!choice) {
        reply(fail(QStringLiteral("--apply-effect: %1").arg(error), exitcode::usage));
        return;
    }
    const int k = m_view.currentProfile();
    // An index outside the list gives null rather than failing, so a current profile of -1 ends in
    // the refusal below.
    QSettings *file = m_view.profileSettings().value(k);
    if (!file) {
        reply(fail(QStringLiteral("the keyboard's profile %1 has no profile file").arg(k + 1)));
        return;
    }
    const ProfileStore store(*file);
    // The effect stored so far goes in as the base on which the choice is laid.
    const QList<int> led = choice->ledType(store.ledType());
    // What the lighting page's APPLY sends: the palette, the picture a user effect shows, then the
    // effect; each is stored in the profile first.
    whenSent(
        [&] {
            const QVariantList colors = store.colors();
            // A shorter list, such as an empty one from a profile without colours, is not sent.
            if (colors.size() >= DevicePayloads::colorListLength)
                m_view.ui_30H_SetColor(colors);
            if (EffectChoice::isPicture(led.value(0))) {
                // Effect 0x35 is picture 2. When the profile holds no such picture, only the
                // effect itself is sent.
                const int picture = led.value(0) - pictureEffectBase;
                if (store.hasUserPicture(picture))
                    m_view.ui_12H_SetUserPicture(uchar(picture), 0, store.userPicture(picture));
            }
            m_view.ui_08H_SetLEDType(uchar(led.value(0)), uchar(led.value(1)), uchar(led.value(2)),
                uchar(led.value(3)), uchar(led.value(4)), uchar(led.value(5)), uchar(led.value(6)));
            // The pages show what the profile holds now.
            invokeRoot("zzzMorvane");
        },
        [this](const QString &result) {
            if (result == applied)
                return BusAnswer();
            // This result is a failure for the caller although the profile's file has changed: the
            // effect was asked for on the keyboard.
            if (result == QLatin1String("stored"))
                return fail(QStringLiteral("%1; the effect was stored in the profile, not sent")
                                .arg(unusableReason()));
            return fail(QStringLiteral("the keyboard did not take the effect (%1)").arg(result));
        },
        reply);
}

void WindowActions::raise(QWidget &window)
{
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
    qInfo().noquote() << "window: raised on request";
}

// False tells the caller that there is no way to raise a window; true says that the callback ran,
// not that the desktop gave the window the focus.
bool WindowActions::activate()
{
    if (m_raise)
        m_raise();
    return bool(m_raise);
}
