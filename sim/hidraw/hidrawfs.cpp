// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidrawfs.h"

#include "virtualkeyboard.h"

#include <fuse_lowlevel.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <linux/hidraw.h>
#include <linux/input.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Inode : fuse_ino_t { RootInode = FUSE_ROOT_ID, CommandInode, NotificationInode, ControlInode };

// Vendor-defined collections as the keyboard describes its interfaces: 8-byte feature and 64-byte
// data reports on page FF01, 12-byte input reports on page FF02; none numbered.
constexpr unsigned char CommandDescriptor[]
    = { 0x06, 0x01, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x08, 0x09,
          0x01, 0xB1, 0x02, 0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0 };
constexpr unsigned char NotificationDescriptor[] = { 0x06, 0x02, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00,
    0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x0C, 0x09, 0x01, 0x81, 0x02, 0xC0 };

constexpr std::size_t LargestReport = 4096; // the kernel's largest HID report
// A blocking read waits in slices of this length, so an interrupt or a stop is noticed.
constexpr int ReadSliceMs = 100;
constexpr auto StopPoke = std::chrono::milliseconds(200);
constexpr auto StopDeadline = std::chrono::seconds(3);

// Interface nodes get new inode numbers each time the keyboard is plugged in, as a kernel node
// would, so a watcher sees a quick unplug and replug: inode = kind + stride * plug generation.
constexpr fuse_ino_t GenerationStride = 16;

fuse_ino_t kindOf(fuse_ino_t node)
{
    return node % GenerationStride;
}

bool isInterface(fuse_ino_t ino)
{
    return ino == CommandInode || ino == NotificationInode;
}

// Variable-length hidraw requests carry their buffer size in the request number.
bool isSized(unsigned int cmd, unsigned int nr)
{
    return _IOC_TYPE(cmd) == 'H' && _IOC_NR(cmd) == nr && _IOC_DIR(cmd) == (_IOC_READ | _IOC_WRITE);
}

struct OpenFile {
    fuse_ino_t ino = 0;
    hid_device *handle = nullptr; // the virtual keyboard's handle; none for the control file
    bool nonblocking = false;
    bool gone = false; // opened before an unplug: every call fails
    std::deque<QByteArray> pending; // input reports that arrived and are not read yet
    fuse_pollhandle *poll = nullptr;
};

OpenFile *fileOf(fuse_file_info *fi)
{
    return reinterpret_cast<OpenFile *>(fi->fh);
}

} // namespace

struct HidrawFs::Private {
    VirtualKeyboard &keyboard;
    HidApi api;
    Options options;
    QString error;
    QString mountPoint;

    fuse_session *session = nullptr;
    std::thread loop;
    std::future<void> loopEnded;
    std::atomic<bool> stopping { false };
    std::atomic<fuse_ino_t> generation { 1 };

    std::mutex mutex; // the open files, their queues and poll handles, the faults
    std::set<OpenFile *> files;
    VirtualKeyboard::Faults faults;
    bool failDescriptorSize = false;
    int unplugAfterWrites = -1;

    Private(VirtualKeyboard &kb, const Options &o)
        : keyboard(kb)
        , api(kb.hidApi())
        , options(o)
    {
    }

    static Private *of(fuse_req_t req) { return static_cast<Private *>(fuse_req_userdata(req)); }

    // ---- nodes ----
    fuse_ino_t inodeFor(fuse_ino_t kind) const
    {
        return isInterface(kind) ? kind + GenerationStride * generation.load() : kind;
    }

    bool present(fuse_ino_t node) const
    {
        const fuse_ino_t kind = kindOf(node);
        return kind == RootInode || kind == ControlInode
            || (isInterface(kind) && keyboard.isPlugged() && node == inodeFor(kind));
    }

    struct stat attributes(fuse_ino_t node) const
    {
        const fuse_ino_t ino = kindOf(node);
        struct stat st { };
        st.st_ino = node;
        st.st_uid = options.owner;
        st.st_gid = options.group;
        if (ino == RootInode) {
            st.st_mode = S_IFDIR | 0755;
            st.st_nlink = 2;
        } else {
            // A regular file: a character device node would bypass the server.
            st.st_mode = S_IFREG | (ino == ControlInode ? 0600 : options.nodeMode);
            st.st_nlink = 1;
        }
        return st;
    }

    static fuse_ino_t inodeNamed(const char *name)
    {
        if (std::strcmp(name, CommandNodeName) == 0)
            return CommandInode;
        if (std::strcmp(name, NotificationNodeName) == 0)
            return NotificationInode;
        if (std::strcmp(name, ControlNodeName) == 0)
            return ControlInode;
        return 0;
    }

    // ---- faults ----
    void pushFaultsLocked() { keyboard.setFaults(faults); }

    bool applyCommand(const ControlCommand &c)
    {
        std::unique_lock<std::mutex> lock(mutex);
        switch (c.kind) {
        case ControlCommand::Invalid:
            return false;
        case ControlCommand::FailOpen:
            faults.failCommandOpen = c.value == ControlCommand::CommandNode;
            faults.failNotificationOpen = c.value == ControlCommand::NotificationNode;
            break;
        case ControlCommand::FailDescriptorSize:
            failDescriptorSize = c.value;
            break;
        case ControlCommand::FailFeature:
            faults.failSendFeature = c.value;
            break;
        case ControlCommand::FailGetFeature:
            faults.failGetFeature = c.value;
            break;
        case ControlCommand::ShortRead:
            faults.shortReadBytes = c.value;
            break;
        case ControlCommand::UnplugAfterWrites:
            unplugAfterWrites = c.value;
            break;
        case ControlCommand::Clear:
            faults = {};
            failDescriptorSize = false;
            unplugAfterWrites = -1;
            break;
        case ControlCommand::Plug:
            lock.unlock();
            setPlugged(c.value);
            return true;
        case ControlCommand::Press:
            lock.unlock();
            QMetaObject::invokeMethod(&keyboard, &VirtualKeyboard::pressLightingKey, Qt::QueuedConnection);
            return true;
        }
        pushFaultsLocked();
        return true;
    }

    // ---- plugging ----
    void setPlugged(bool plugged)
    {
        keyboard.setPlugged(plugged);
        if (!plugged)
            markUnplugged();
    }

    // Handles opened before an unplug stay dead, also after the keyboard comes back.
    void markUnplugged()
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++generation;
        for (OpenFile *f : files) {
            if (isInterface(f->ino)) {
                f->gone = true;
                f->pending.clear();
            }
        }
        wakePollersLocked();
    }

    void wakePollersLocked()
    {
        for (OpenFile *f : files) {
            if (f->poll)
                fuse_lowlevel_notify_poll(f->poll);
        }
    }

    void wakePollers()
    {
        std::lock_guard<std::mutex> lock(mutex);
        wakePollersLocked();
    }

    // ---- input reports ----
    // Takes the next input report from the keyboard into the file's queue, waiting up to ms.
    // Returns the keyboard's result: bytes, 0 for none, -1 for an error.
    int fetch(OpenFile *f, int ms)
    {
        std::vector<unsigned char> buffer(LargestReport);
        const int got = api.read_timeout(f->handle, buffer.data(), buffer.size(), ms);
        if (got > 0) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!f->gone)
                f->pending.push_back(QByteArray(reinterpret_cast<const char *>(buffer.data()), got));
        }
        return got;
    }

    // Takes the oldest queued report; false when there is none or the file is gone.
    bool takePending(OpenFile *f, QByteArray *report, bool *gone)
    {
        std::lock_guard<std::mutex> lock(mutex);
        *gone = f->gone;
        if (f->gone || f->pending.empty())
            return false;
        *report = f->pending.front();
        f->pending.pop_front();
        return true;
    }

    // The errno for a keyboard call that failed: a removed device, or a refusal.
    int failure(OpenFile *f) { return isGone(f) || !keyboard.isPlugged() ? ENODEV : EIO; }

    bool isGone(OpenFile *f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return f->gone;
    }

    // ---- FUSE operations ----
    static void lookup(fuse_req_t req, fuse_ino_t parent, const char *name)
    {
        Private *p = of(req);
        const fuse_ino_t ino = parent == RootInode ? p->inodeFor(inodeNamed(name)) : 0;
        if (!ino || !p->present(ino)) {
            fuse_reply_err(req, ENOENT);
            return;
        }
        // Nothing cached: a vanished node must not be found from the kernel's cache.
        fuse_entry_param e {};
        e.ino = ino;
        e.attr = p->attributes(ino);
        fuse_reply_entry(req, &e);
    }

    static void getattr(fuse_req_t req, fuse_ino_t ino, fuse_file_info *)
    {
        Private *p = of(req);
        if (!p->present(ino)) {
            fuse_reply_err(req, ENOENT);
            return;
        }
        const struct stat st = p->attributes(ino);
        fuse_reply_attr(req, &st, 0);
    }

    static void readdir(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off, fuse_file_info *)
    {
        Private *p = of(req);
        if (ino != RootInode) {
            fuse_reply_err(req, ENOTDIR);
            return;
        }
        std::vector<std::pair<const char *, fuse_ino_t>> entries
            = { { ".", RootInode }, { "..", RootInode }, { ControlNodeName, ControlInode } };
        if (p->keyboard.isPlugged()) {
            entries.push_back({ CommandNodeName, p->inodeFor(CommandInode) });
            entries.push_back({ NotificationNodeName, p->inodeFor(NotificationInode) });
        }
        std::vector<char> buffer(size);
        size_t used = 0;
        for (size_t i = size_t(std::max<off_t>(off, 0)); i < entries.size(); ++i) {
            struct stat st = p->attributes(entries[i].second);
            const size_t need = fuse_add_direntry(
                req, buffer.data() + used, size - used, entries[i].first, &st, off_t(i + 1));
            if (need > size - used)
                break;
            used += need;
        }
        fuse_reply_buf(req, buffer.data(), used);
    }

    static void open(fuse_req_t req, fuse_ino_t node, fuse_file_info *fi)
    {
        Private *p = of(req);
        const fuse_ino_t ino = kindOf(node);
        if (ino == RootInode) {
            fuse_reply_err(req, EISDIR);
            return;
        }
        if (!p->present(node)) {
            fuse_reply_err(req, ENOENT);
            return;
        }
        auto file = std::make_unique<OpenFile>();
        file->ino = ino;
        file->nonblocking = fi->flags & O_NONBLOCK;
        if (isInterface(ino)) {
            const QString path
                = ino == CommandInode ? VirtualKeyboard::commandPath() : VirtualKeyboard::notificationPath();
            file->handle = p->api.open_path(path.toLatin1().constData());
            if (!file->handle) {
                fuse_reply_err(req, p->keyboard.isPlugged() ? EIO : ENODEV);
                return;
            }
        }
        // Every read and write reaches the server, and there is no position to seek.
        fi->direct_io = 1;
        fi->nonseekable = 1;
        fi->fh = reinterpret_cast<uint64_t>(file.get());
        {
            std::lock_guard<std::mutex> lock(p->mutex);
            p->files.insert(file.get());
        }
        OpenFile *raw = file.release();
        if (fuse_reply_open(req, fi) != 0)
            p->forget(raw);
    }

    void forget(OpenFile *f)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            files.erase(f);
            if (f->poll)
                fuse_pollhandle_destroy(f->poll);
        }
        if (f->handle)
            api.close(f->handle);
        delete f;
    }

    static void release(fuse_req_t req, fuse_ino_t, fuse_file_info *fi)
    {
        of(req)->forget(fileOf(fi));
        fuse_reply_err(req, 0);
    }

    static void read(fuse_req_t req, fuse_ino_t node, size_t size, off_t, fuse_file_info *fi)
    {
        const fuse_ino_t ino = kindOf(node);
        Private *p = of(req);
        OpenFile *f = fileOf(fi);
        if (!isInterface(ino)) {
            fuse_reply_buf(req, nullptr, 0);
            return;
        }
        // One report per read, cut to the caller's buffer; a blocking read waits for one.
        for (;;) {
            QByteArray report;
            bool gone = false;
            if (p->takePending(f, &report, &gone)) {
                fuse_reply_buf(req, report.constData(), std::min(size, size_t(report.size())));
                return;
            }
            if (gone) {
                fuse_reply_err(req, EIO);
                return;
            }
            const int got = p->fetch(f, f->nonblocking ? 0 : ReadSliceMs);
            if (got < 0) {
                fuse_reply_err(req, EIO);
                return;
            }
            if (got == 0 && f->nonblocking) {
                fuse_reply_err(req, EAGAIN);
                return;
            }
            if (got == 0 && (fuse_req_interrupted(req) || p->stopping.load())) {
                fuse_reply_err(req, EINTR);
                return;
            }
        }
    }

    static void write(
        fuse_req_t req, fuse_ino_t node, const char *buf, size_t size, off_t, fuse_file_info *fi)
    {
        const fuse_ino_t ino = kindOf(node);
        Private *p = of(req);
        OpenFile *f = fileOf(fi);
        if (ino == ControlInode) {
            for (const QByteArray &line : QByteArray(buf, int(size)).split('\n')) {
                if (!line.trimmed().isEmpty() && !p->applyCommand(parseControlCommand(line))) {
                    fuse_reply_err(req, EINVAL);
                    return;
                }
            }
            fuse_reply_write(req, size);
            return;
        }
        if (p->isGone(f)) {
            fuse_reply_err(req, ENODEV);
            return;
        }
        if (ino == CommandInode && p->countDownToUnplug())
            p->setPlugged(false);
        const int result = p->api.write(f->handle, reinterpret_cast<const unsigned char *>(buf), size);
        if (result < 0)
            fuse_reply_err(req, p->failure(f));
        else
            fuse_reply_write(req, size_t(result));
    }

    // True when this data report is the one the planned unplug falls on.
    bool countDownToUnplug()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (unplugAfterWrites < 0)
            return false;
        return unplugAfterWrites-- == 0;
    }

    static void ioctl(fuse_req_t req, fuse_ino_t node, unsigned int cmd, void *, fuse_file_info *fi,
        unsigned flags, const void *inBuf, size_t inSize, size_t outSize)
    {
        const fuse_ino_t ino = kindOf(node);
        Private *p = of(req);
        OpenFile *f = fileOf(fi);
        if (flags & FUSE_IOCTL_COMPAT) {
            fuse_reply_err(req, ENOSYS);
            return;
        }
        if (!isInterface(ino)) {
            fuse_reply_err(req, ENOTTY);
            return;
        }
        if (p->isGone(f)) {
            fuse_reply_err(req, ENODEV);
            return;
        }
        const bool command = ino == CommandInode;
        const unsigned char *descriptor = command ? CommandDescriptor : NotificationDescriptor;
        const int descriptorSize
            = command ? int(sizeof CommandDescriptor) : int(sizeof NotificationDescriptor);

        if (cmd == HIDIOCGRDESCSIZE) {
            bool refuse = false;
            {
                std::lock_guard<std::mutex> lock(p->mutex);
                refuse = p->failDescriptorSize;
            }
            if (refuse)
                fuse_reply_err(req, EIO);
            else
                fuse_reply_ioctl(req, 0, &descriptorSize, sizeof descriptorSize);
        } else if (cmd == HIDIOCGRDESC && outSize >= sizeof(hidraw_report_descriptor)) {
            hidraw_report_descriptor d {};
            d.size = __u32(descriptorSize);
            std::memcpy(d.value, descriptor, size_t(descriptorSize));
            fuse_reply_ioctl(req, 0, &d, sizeof d);
        } else if (cmd == HIDIOCGRAWINFO) {
            hidraw_devinfo info {};
            info.bustype = BUS_USB;
            info.vendor = __s16(VirtualKeyboard::VendorId);
            info.product = __s16(VirtualKeyboard::ProductId);
            fuse_reply_ioctl(req, 0, &info, sizeof info);
        } else if (isSized(cmd, 0x06) && inSize > 0) {
            // HIDIOCSFEATURE: byte 0 is the report id; every byte reaches the device.
            const int result
                = p->api.send_feature_report(f->handle, static_cast<const unsigned char *>(inBuf), inSize);
            if (result < 0)
                fuse_reply_err(req, p->failure(f));
            else
                fuse_reply_ioctl(req, result, nullptr, 0);
        } else if (isSized(cmd, 0x07) && inSize > 0) {
            // HIDIOCGFEATURE: the answer starts with the requested id; only its bytes go back.
            std::vector<unsigned char> buffer(static_cast<const unsigned char *>(inBuf),
                static_cast<const unsigned char *>(inBuf) + inSize);
            const int result = p->api.get_feature_report(f->handle, buffer.data(), buffer.size());
            if (result < 0)
                fuse_reply_err(req, p->failure(f));
            else
                fuse_reply_ioctl(req, result, buffer.data(), std::min(size_t(result), outSize));
        } else {
            fuse_reply_err(req, ENOTTY);
        }
    }

    static void poll(fuse_req_t req, fuse_ino_t node, fuse_file_info *fi, fuse_pollhandle *ph)
    {
        const fuse_ino_t ino = kindOf(node);
        Private *p = of(req);
        OpenFile *f = fileOf(fi);
        if (!isInterface(ino)) {
            if (ph)
                fuse_pollhandle_destroy(ph);
            fuse_reply_poll(req, POLLIN | POLLOUT);
            return;
        }
        bool needFetch = false;
        {
            // Kept before looking, so a report arriving meanwhile still wakes the poller.
            std::lock_guard<std::mutex> lock(p->mutex);
            if (ph) {
                if (f->poll)
                    fuse_pollhandle_destroy(f->poll);
                f->poll = ph;
            }
            needFetch = !f->gone && f->pending.empty();
        }
        int fetched = 0;
        if (needFetch)
            fetched = p->fetch(f, 0);
        unsigned revents = POLLOUT | POLLWRNORM;
        {
            std::lock_guard<std::mutex> lock(p->mutex);
            if (f->gone || (fetched < 0 && !p->keyboard.isPlugged()))
                revents = POLLERR | POLLHUP;
            else if (!f->pending.empty())
                revents |= POLLIN | POLLRDNORM;
        }
        fuse_reply_poll(req, revents);
    }

    static fuse_lowlevel_ops operations()
    {
        fuse_lowlevel_ops ops {};
        ops.lookup = lookup;
        ops.getattr = getattr;
        ops.readdir = readdir;
        ops.open = open;
        ops.release = release;
        ops.read = read;
        ops.write = write;
        ops.ioctl = ioctl;
        ops.poll = poll;
        return ops;
    }
};

HidrawFs::HidrawFs(VirtualKeyboard &keyboard, const Options &options, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(keyboard, options))
{
    connect(&keyboard, &VirtualKeyboard::notificationQueued, this, [this] { d->wakePollers(); });
    // Unplugging by signal reaches the keyboard first; its handles are already refused there. The
    // news arrives late, and an unplug through the control file or a planned one has been marked
    // already: once the keyboard is back, the handles opened since must stay alive.
    connect(&keyboard, &VirtualKeyboard::pluggedChanged, this, [this, &keyboard](bool plugged) {
        if (!plugged && !keyboard.isPlugged())
            d->markUnplugged();
        else
            d->wakePollers();
    });
}

HidrawFs::~HidrawFs()
{
    stop();
}

QString HidrawFs::errorString() const
{
    return d->error;
}

bool HidrawFs::apply(const QByteArray &line, QString *error)
{
    const ControlCommand c = parseControlCommand(line);
    if (c.kind == ControlCommand::Invalid) {
        if (error)
            *error = c.error;
        return false;
    }
    return d->applyCommand(c);
}

bool HidrawFs::start(const QString &mountPoint)
{
    // Other users reach the nodes only with allow_other, which only root may ask for without
    // user_allow_other in /etc/fuse.conf; the nodes' mode and owner decide then.
    std::vector<QByteArray> words
        = { "q5hidrawd", "-o", "default_permissions,fsname=q5hidraw,subtype=q5hidraw" };
    if (::geteuid() == 0)
        words[2] += ",allow_other";
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    fuse_args args = FUSE_ARGS_INIT(int(argv.size()), argv.data());
    const fuse_lowlevel_ops ops = Private::operations();
    d->session = fuse_session_new(&args, &ops, sizeof ops, d.get());
    fuse_opt_free_args(&args);
    if (!d->session) {
        d->error = QStringLiteral("cannot create a FUSE session");
        return false;
    }
    d->mountPoint = mountPoint;
    if (fuse_session_mount(d->session, mountPoint.toLocal8Bit().constData()) != 0) {
        d->error = QStringLiteral("cannot mount on %1 (is /dev/fuse usable?)").arg(mountPoint);
        fuse_session_destroy(d->session);
        d->session = nullptr;
        return false;
    }

    // The serving threads leave the signals to the event loop's thread.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    for (const int s : { SIGUSR1, SIGUSR2, SIGTERM, SIGINT, SIGHUP })
        sigaddset(&blocked, s);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    std::packaged_task<void()> task([session = d->session] {
        fuse_loop_config *config = fuse_loop_cfg_create();
        fuse_loop_cfg_set_max_threads(config, 16);
        fuse_session_loop_mt(session, config);
        fuse_loop_cfg_destroy(config);
    });
    d->loopEnded = task.get_future();
    d->loop = std::thread(std::move(task));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return true;
}

void HidrawFs::stop()
{
    if (!d->session)
        return;
    d->stopping = true;
    fuse_session_exit(d->session);
    if (d->loopEnded.wait_for(StopPoke) != std::future_status::ready) {
        // A waiting serving thread notices the exit only with its next request: send it one, from
        // a thread of its own, which the unmount below releases should nobody answer.
        std::thread([mountPoint = d->mountPoint.toLocal8Bit()] {
            struct stat st { };
            ::stat(mountPoint.constData(), &st);
        }).detach();
    }
    const bool ended = d->loopEnded.wait_for(StopDeadline) == std::future_status::ready;
    if (ended)
        d->loop.join();
    else
        d->loop.detach(); // stuck in a request: it ends with the process
    fuse_session_unmount(d->session);
    if (ended) {
        fuse_session_destroy(d->session);
        // Files a client still held open get no release any more.
        std::lock_guard<std::mutex> lock(d->mutex);
        for (OpenFile *f : d->files) {
            if (f->poll)
                fuse_pollhandle_destroy(f->poll);
            if (f->handle)
                d->api.close(f->handle);
            delete f;
        }
        d->files.clear();
    }
    d->session = nullptr;
}
