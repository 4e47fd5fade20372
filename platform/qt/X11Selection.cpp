/*
 * Asks the owner of an X selection for its text over a short-lived xcb connection and blocks until
 * the answer is in or the patience has run out. ReadX11Selection opens the connection and an
 * unmapped window, then has Convert request one form after another until one yields text. Convert
 * waits for the owner's notice through Requester, then takes the value off the window's property,
 * whole or in pieces. Taking a property also deletes it, which is what lets an owner send its next
 * piece.
 */
#include "platform/qt/X11Selection.h"

#include "platform/qt/QtText.h"

#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace merniks::qt {

namespace {

using Clock = std::chrono::steady_clock;

template <class T> struct FreeDeleter {
    void operator()(T* p) const { std::free(p); } // xcb's replies and events are malloc'd
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

struct ConnectionDeleter {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// A connection of its own, so that its events are never Qt's to read: the owner's answer is
// waited for here, with a deadline.
class Requester {
public:
    Requester(xcb_connection_t* connection, xcb_window_t window)
        : Connection(connection), Window(window) {}

    // Interning with only-if-exists off creates a missing atom, so None comes back only when the
    // request itself failed.
    xcb_atom_t Atom(std::string_view name) const {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            Connection,
            xcb_intern_atom(Connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    // The next event for the window of the given type, or none once the deadline has passed.
    Reply<xcb_generic_event_t> WaitFor(std::uint8_t type, Clock::time_point deadline) const {
        while (true) {
            // The queue is emptied before sleeping: xcb may already have read events off the
            // socket, and poll() would not wake for those.
            while (xcb_generic_event_t* raw = xcb_poll_for_event(Connection)) {
                Reply<xcb_generic_event_t> event(raw);
                // The top bit marks an event sent by another client, as a selection owner's answer
                // is: 0x9F & 0x7F gives 31, XCB_SELECTION_NOTIFY. Events of other types are
                // dropped here.
                if ((event->response_type & 0x7F) == type)
                    return event;
            }
            if (xcb_connection_has_error(Connection) != 0)
                return nullptr;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Also keeps a negative timeout from poll(), which would then wait without end.
            if (left.count() <= 0)
                return nullptr;
            // The result of poll() is not needed: after data, a timeout or a signal alike, the
            // loop looks at the queue and the deadline again.
            pollfd watched{xcb_get_file_descriptor(Connection), POLLIN, 0};
            ::poll(&watched, 1, static_cast<int>(left.count()));
        }
    }

    // The property's whole value, deleted from the window as it is read.
    std::optional<std::string> TakeProperty(xcb_atom_t property, xcb_atom_t* type) const {
        // The 1 asks for deletion after reading. The length counts four-byte units, so the limit
        // lies just under 2 GiB.
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(Connection,
                                   xcb_get_property(Connection, 1, Window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1FFFFFFF),
                                   nullptr));
        if (!reply)
            return std::nullopt;
        *type = reply->type;
        const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
        return std::string(bytes,
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* Connection;
    xcb_window_t Window;
};

// Refused leaves the caller free to ask for another form; Silent ends the whole attempt.
struct Answer {
    enum { Text, Refused, Silent } Kind;
    std::string Bytes;
};

// The owner's answer to one request for the selection in one form.
Answer Convert(const Requester& x, xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property,
               xcb_atom_t incremental, std::chrono::milliseconds patience) {
    const Answer silent{Answer::Silent, {}};
    xcb_convert_selection(x.Connection, x.Window, selection, target, property, XCB_CURRENT_TIME);
    // Requests wait in xcb's buffer until flushed; without this the owner would not hear of the
    // request while we wait.
    xcb_flush(x.Connection);
    const Reply<xcb_generic_event_t> notified =
        x.WaitFor(XCB_SELECTION_NOTIFY, Clock::now() + patience);
    if (!notified)
        return silent;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get());
    if (notify->property == XCB_ATOM_NONE)
        return {Answer::Refused, {}};
    xcb_atom_t type = XCB_ATOM_NONE;
    // For an incremental transfer this read takes only the marker, and its deletion tells the
    // owner to begin.
    std::optional<std::string> value = x.TakeProperty(property, &type);
    if (!value)
        return silent;
    if (type != incremental)
        return {Answer::Text, std::move(*value)};
    // A large text comes in pieces: each is put on the property and taken off, until an empty
    // one. The owner is waited for as long as it keeps sending.
    std::string whole;
    while (true) {
        Reply<xcb_generic_event_t> changed;
        // Putting up the marker raised a property event too, but it came before the owner's
        // notice, so the wait for that notice dropped it. Our own deletions are reported as well,
        // with another state, and are passed over. Each wait starts with the full patience.
        while ((changed = x.WaitFor(XCB_PROPERTY_NOTIFY, Clock::now() + patience))) {
            const auto* property_event =
                reinterpret_cast<const xcb_property_notify_event_t*>(changed.get());
            if (property_event->atom == property && property_event->state == XCB_PROPERTY_NEW_VALUE)
                break;
        }
        if (!changed)
            return silent;
        std::optional<std::string> piece = x.TakeProperty(property, &type);
        if (!piece)
            return silent;
        if (piece->empty())
            return {Answer::Text, std::move(whole)};
        whole += *piece;
    }
}

} // namespace

std::optional<QString> ReadX11Selection(X11Selection which, std::chrono::milliseconds patience) {
    int screenNumber = 0;
    // xcb_connect returns an object even on failure, so the error is asked of it and the deleter
    // disconnects it either way.
    const std::unique_ptr<xcb_connection_t, ConnectionDeleter> connection(
        xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0)
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // A display such as :0.1 gives screen number 1, so one step is made; running out of screens
    // leaves rem at 0.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::nullopt;

    const xcb_window_t window = xcb_generate_id(connection.get());
    // Property changes have to be selected for, or the pieces of an incremental transfer would go
    // unnoticed.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection.get(), XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1,
                      1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    const Requester x(connection.get(), window);

    const xcb_atom_t selection =
        which == X11Selection::Primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : x.Atom("CLIPBOARD");
    // Without an owner there is nobody to ask, so none of the forms is tried.
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection.get(), xcb_get_selection_owner(connection.get(), selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return QString();

    const xcb_atom_t property = x.Atom("MERNIKS_SELECTION");
    const xcb_atom_t incremental = x.Atom("INCR");
    struct Form {
        xcb_atom_t Target;
        bool Utf8;
    };
    // The order is the order of preference. STRING comes last because it is Latin-1 and cannot
    // carry Cyrillic.
    const std::array<Form, 4> forms{{{x.Atom("UTF8_STRING"), true},
                                     {x.Atom("text/plain;charset=utf-8"), true},
                                     {x.Atom("text/plain"), true},
                                     {XCB_ATOM_STRING, false}}};
    for (const Form& form : forms) {
        const Answer answer = Convert(x, selection, form.Target, property, incremental, patience);
        if (answer.Kind == Answer::Text) {
            // A terminating NUL some owners add is not part of the text.
            std::string_view text(answer.Bytes);
            // One NUL at most is removed: "abc\0" becomes "abc", and a NUL inside the text stays.
            if (!text.empty() && text.back() == '\0')
                text.remove_suffix(1);
            return form.Utf8
                       ? ToQString(text)
                       : QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        }
        if (answer.Kind == Answer::Silent)
            return QString();
    }
    return QString();
}

} // namespace merniks::qt
