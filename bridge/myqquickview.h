// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "applytracker.h"
#include "datapaths.h"
#include "devicestate.h"
#include "unsentparts.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QQuickWidget>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>

class DataUrlInterceptor;
class Hid_Thread;
class QSettings;
class SoundBank;
class UserDialogs;

// The view that hosts the UI documents and the one object through which they reach native code
// (published as "ui_View"). Its slots keep the names and signatures the documents call; the work is
// done by the plain classes of settings/, macro/ and device/.
class myQQuickView : public QQuickWidget {
    Q_OBJECT
    // The keyboard as the UI shows it (DeviceState::toMap); every change is also queued to the root
    // function "setDeviceState".
    Q_PROPERTY(QVariantMap deviceState READ deviceStateMap NOTIFY deviceStateChanged)
public:
    explicit myQQuickView(QWidget *parent = nullptr, const DataPaths &paths = DataPaths());
    ~myQQuickView() override;

    void setDeviceLink(Hid_Thread *hid);
    Hid_Thread *deviceLink() const { return m_hid; }
    const DataPaths &paths() const { return m_paths; }
    // Replaces the standard dialogs (tests answer them); the view takes ownership.
    void setDialogs(UserDialogs *dialogs);

    quint8 kbLayoutType() const { return m_kbLayoutType; }
    quint8 maxMacro() const { return m_maxMacro; }
    quint8 currentProfile() const { return m_currentProfile; }
    bool isAudioEnabled() const;
    const QMap<QString, quint8> &keyNameMap() const { return m_keyNameMap; }
    QSettings *apConfig() const { return m_apConfig; }
    const QList<QSettings *> &profileSettings() const { return m_profileSettings; }
    // The sound a media slot holds (empty when cleared), whether or not an audio device plays it.
    QUrl mediaSource(int index) const;
    // The sounds come up once the first frame with the root shown has been painted.
    bool isMediaUp() const;

    const DeviceState &deviceState() const { return m_deviceState; }
    QVariantMap deviceStateMap() const { return m_deviceState.toMap(); }
    // The keyboard is there but may not be opened (no access to its device node); shown until the
    // next device check finds it usable.
    void setPermissionDenied();

    // Input capture reports, queued to the root functions "detectKeyboard" and "detectMouse"; a key
    // reported while the window handles it (now) is taken at once instead, before the window's
    // next events: a click in the same batch, as the one that stops a recording, comes after it.
    void postKeyboardEvent(bool pressed, quint8 usbCode, bool now = false);
    void postMouseEvent(bool pressed, quint8 code, int x, int y);

Q_SIGNALS:
    void deviceStateChanged();
    // The first frame with the root shown has been painted; nothing is made in the background before.
    // firstFrameDrawn comes first: what the documents made next rely on (the fonts) is set up there,
    // before they are made by what listens to firstFrameShown.
    void firstFrameDrawn();
    void firstFrameShown();
    // Every command of an apply has an outcome: "applied", "stored" (no keyboard: kept in the
    // profile file for later), "busy" or "failed". Also queued to the root function "applyFinished".
    void applyFinished(int ticket, const QString &result);
    // The reads of a device check have been answered (or failed) and the view has taken them: the
    // device state, the current profile and the changes sent since are what they are now.
    void keyboardSynced();
    // The lighting syncLed asked the keyboard for has been answered and taken.
    void lightingSynced();
    // What became of a profile menu action ("save", "load", "reset"): "saved" or "loaded" (detail:
    // the file), "reset", "refused" (the file is not one to take; detail: why) or "failed" (it could
    // not be written; detail: why). Nothing for a cancelled dialog.
    void profileFileFinished(
        int profile, const QString &action, const QString &result, const QString &detail);
    // The same for a macro's exchange file ("save" exports, "load" imports).
    void macroFileFinished(
        const QString &name, const QString &action, const QString &result, const QString &detail);
    // The picture chosen for the custom background, or an empty text when the dialog was cancelled
    // or the picture cannot be shown (the user has been warned).
    void customFilePicked(const QString &path);

public Q_SLOTS:
    // Device synchronisation (view_device.cpp)
    void syncFW();
    void syncLed();
    // An apply: the commands issued between the two calls report one result (applyFinished).
    int beginApply();
    void endApply(int ticket);
    // Root-document calls (myqquickview.cpp)
    void initUI();
    // A fixed name the documents call: the keyboard's lighting changed, the lighting pages re-read it.
    void zzzMorvane();
    void runUI();
    // Sounds (sounds.cpp)
    void setEnableAudio(bool isEnable);
    void playMedia_Index(uchar index);
    void playMedia_Background();
    void clearAllMedia();
    // Application configuration, hardware definition, key codes, profiles (view_settings.cpp)
    void saveApConfig(QVariantList apConfigs);
    QVariantList loadApConfig();
    void resetApconfig();
    QVariantList loadHWDef();
    QVariantList loadUsbStr();
    QVariantList loadUsbCode();
    bool getIsSkinShow();
    // The function page shown last (0 key, 1 macro, 2 colour, 3 backlight), opened at the next start.
    int loadLastPage();
    void saveLastPage(int page);
    uchar getMaxProfile();
    void loadProfile(int profile);
    QVariant loadDefaultProfile(QString key);
    void saveProfile(int profile);
    void resetProfile(int profile);
    // LOAD and SAVE of a file already chosen (view_actions.cpp); reported as the menu's are.
    void loadProfileFrom(int profile, const QString &file);
    void saveProfileTo(int profile, const QString &file);
    // Macro exchange and library (view_macro.cpp)
    void loadMacroIniFromFile(QVariant name);
    void saveMacroIniToFile(QVariant name);
    void renameMacroIniFile(QVariant oldName, QVariant newName);
    // Custom background picture and languages (view_settings.cpp)
    // Opens the picture dialog; the answer comes as customFilePicked.
    void getCustomFilePath();
    QVariantMap chkLanguages();
    QStringList getGlobalStrings(QString langCode);
    // Macro library and encoding (view_macro.cpp)
    void initMacroIni(uchar maxMacro);
    QVariant createMacroIni();
    QVariant deleteMacroIni(QVariant name);
    QStringList getMacroIniNames();
    QVariant saveMacroIni(QVariant name, QStringList macros);
    QStringList loadMacroIni(QVariant name);
    QVariantList loadMacroIniConfig(QVariant name);
    void setMacroIniConfig(QVariant name, QVariantList config);
    QVariantList getKeydefine(QVariant matrixId);
    // The pairs of matrix positions 0 .. count - 1 in one call (an empty pair where none is stored).
    QVariantList getKeydefines(int count);
    QList<uchar> macroIncode(QStringList macros);
    // Device command bridge (view_device.cpp; ui_10H_SetMacroKey in view_macro.cpp)
    void ui_01H_SetReportRate(uchar rate);
    void ui_02H_SetKeyboardMode(uchar mode);
    void ui_04H_SetButtonSensitivity(uchar sens1);
    void ui_08H_SetLEDType(
        uchar type, uchar brightness, uchar speed, uchar direction, uchar color, uchar bl0, uchar bl1);
    void ui_0C0DH_SetKeyMatrix(QVariantList src256);
    void ui_10H_SetMacroKey(QVariant macroId, QVariant name);
    void ui_12H_SetUserPicture(uchar index, uchar option, QVariantList src384);
    void ui_13H_SetRecoveryData();
    void ui_21H_SetCurrentProfile(int profile);
    void ui_30H_SetColor(QVariantList src21);
    QString ui_80H_GetFWVersion();
    QVariant ui_80H_GetHWMode();
    QVariant ui_81H_GetReportRate();
    QVariant ui_82H_GetKeyboardMode();
    QVariant ui_84H_GetButtonSensitivity();
    QVariantList ui_88H_GetLEDType();
    QVariantList ui_8C8DH_GetKeyMatrix();
    QVariantList ui_92H_GetUserPicture(uchar index);
    QVariant ui_A1H_GetCurrentProfile();
    QVariantList ui_B0H_GetColor();
    // About box (view_about.cpp): version, licence, data folders; the status summary for a bug
    // report, also put on the clipboard.
    QVariantMap aboutInfo();
    QString copyStatusSummary();

protected:
    // Input blocked for device work (setEnabled(false)) takes the keyboard focus from the view;
    // it comes back with the input, so keyboard users keep their place.
    void changeEvent(QEvent *event) override;
    // Focus rings show while the keyboard is in use: a key press shows them, a mouse press hides
    // them (the root property "keyboardInUse").
    void keyPressEvent(QKeyEvent *event) override;
    // Tab and Backtab reach the scene through here, never through keyPressEvent.
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void setKeyboardInUse(bool inUse);
    void invokeRoot(const char *function);
    // Encodes the step lines (warning when they do not fit) and sends them to the macro slot.
    void uploadMacro(uchar slot, const QStringList &lines);
    void publishDeviceState(const DeviceState &state);
    // The link after a device check: present and answering, refused, or gone.
    DeviceState checkedDeviceState(ushort firmwareVersion) const;
    // A keyboard path to send to (a failed open empties it until the next device check).
    bool isLinkUsable() const;
    // False (logged, and the open apply failed) when a change could not be written to the file:
    // the keyboard must not get what the file does not hold.
    bool isWritten(const char *slot, bool written);
    // Sends one part of a profile (of the current one by default; UnsentParts::Keyboard for the
    // keyboard's own settings), or keeps it for later when no keyboard is there.
    void sendPart(unsigned part, const std::function<void()> &send)
    {
        sendPart(m_currentProfile, part, send);
    }
    void sendPart(int profile, unsigned part, const std::function<void()> &send);
    void sendLedType(const QVariantList &ledType);
    void sendColors(const QVariantList &colors);
    void sendPicture(uchar index, const QVariantList &picture);
    void sendKeyMatrix(const QVariantList &matrix);
    // Sends what the keyboard lacks of the current profile from its file, and of its own settings;
    // false when nothing was due.
    bool sendUnsent();
    bool hasUnsent() const;
    void sendKeyboardMode(int mode);
    void sendMacroBlock(uchar slot, const QStringList &lines);
    // The macro bound to a slot, empty when none is.
    QString macroBoundTo(int slot) const;
    // The answers of the reads syncFW and syncLed asked for.
    void onReadAnswered(quint64 id, uchar opcode, CommandResult result, const QByteArray &answer);
    void finishSyncFW(bool answered, uchar profile);
    void takeLightingAnswer(quint64 id, bool done, const QByteArray &answer);
    void finishSyncLed();
    // The keyboard is on another profile than the one shown (its own profile key): show that one.
    void followKeyboardProfile(uchar profile);
    // A profile's file was replaced (import, reset): all of it is due to the keyboard.
    void takeProfileFromFile(int profile);
    void onCommandFinished(quint64 id, uchar opcode, CommandResult result);
    void deliverApplyResults();
    void watchBusy();
    void refreshDeviceState();
    // The settings file of the current profile, or null when the profile has none.
    QSettings *currentProfileSettings() const;
    // Stores a notification's lighting bytes in the current profile and tells the UI (UI thread).
    void onNotification(const QVariantList &ledType);

    DataPaths m_paths;
    std::unique_ptr<DataUrlInterceptor> m_dataUrls;
    Hid_Thread *m_hid = nullptr;
    SoundBank *m_sounds = nullptr;
    QSettings *m_apConfig = nullptr;
    QList<QSettings *> m_profileSettings;
    quint8 m_currentProfile = 0;
    QStringList m_messageTexts;
    quint8 m_kbLayoutType = 0;
    quint8 m_maxMacro = 0;
    quint8 m_maxProfile = 0;
    QMap<QString, quint8> m_keyNameMap;
    std::unique_ptr<UserDialogs> m_dialogs;
    DeviceState m_deviceState;
    bool m_openDenied = false;
    bool m_uiShown = false; // from initUI on, the profile on screen leads the keyboard's
    ApplyTracker m_applies;
    UnsentParts m_unsent;
    struct SentPart {
        int profile = 0;
        unsigned part = 0;
    };
    QHash<quint64, SentPart> m_sentParts; // writes in flight, to be kept for later if they fail
    struct Sending {
        SentPart part;
        quint64 firstId = 0;
        bool active = false;
        QSet<quint64> finished; // ids that ended before the group returned
    } m_sending;
    QTimer m_busyWatch;
    // A device check's reads in flight.
    struct FirmwareSync {
        quint64 versionId = 0;
        quint64 profileId = 0;
        ushort version = 0;
    } m_fwSync;
    // syncLed's reads in flight, oldest first; their answers go into the profile they were asked
    // for, and only when no lighting change was stored since.
    struct LightingSync {
        quint64 ledTypeId = 0;
        quint64 colorsId = 0;
        int profile = -1;
        quint64 edits = 0;
        QVariantList ledType;
    };
    QList<LightingSync> m_ledSyncs;
    quint64 m_lightingEdits = 0; // lighting changes stored in any profile file
    quint64 m_lastSwitchId = 0; // the last profile switch issued
    bool m_profileChosenOffline = false; // picked while no keyboard was usable; not sent yet
};
