// A small X client that takes a selection and either never answers a request for it or offers
// its text in one form only. It says "owned" once it holds the selection, then "request NAME"
// for every request, and ends when its standard input closes.
// Usage: selection_owner CLIPBOARD|PRIMARY silent
//        selection_owner CLIPBOARD|PRIMARY offer TARGET HEX-BYTES

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Interns its atoms and decodes its bytes first, then makes an unmapped window the owner of the
// selection and confirms that with the server. After "owned" is printed, one loop serves two
// descriptors: the X connection, whose requests are logged and perhaps answered, and standard
// input, whose end stops the program. An offering run answers TARGETS with a list of two atoms,
// the offered target with the bytes, and anything else with a refusal.
xcb_atom_t Atom(xcb_connection_t* c, std::string_view name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Costs a round trip to the server, during which xcb may queue further events; the caller's inner
// loop picks those up.
std::string AtomName(xcb_connection_t* c, xcb_atom_t atom) {
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr), &std::free);
    if (!reply)
        return "?";
    // The name in the reply has no terminating zero, so its length is passed, and the string
    // copies it before the reply is freed.
    return {xcb_get_atom_name_name(reply.get()),
            static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
}

// Two digits make one byte: "4869" becomes 0x48 0x69, the text "Hi". A single digit left at the
// end is dropped, so "486" gives 0x48 alone.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[2] is compared only when it exists.
    if (argc < 3 || (std::strcmp(argv[2], "offer") == 0 && argc < 5)) {
        std::fprintf(stderr, "usage: %s CLIPBOARD|PRIMARY silent | offer TARGET HEX\n", argv[0]);
        return 2;
    }
    const bool silent = std::strcmp(argv[2], "silent") == 0;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, so failure shows here and not as
    // a null pointer.
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "selection_owner: no display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display string picks the screen: ":0.1" sets screenNumber to 1 and the iterator moves
    // one step.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(c);
    // An input-only window must have depth 0 and border 0. It is never mapped, as it only has to
    // own the selection and receive requests.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t selection =
        std::strcmp(argv[1], "PRIMARY") == 0 ? xcb_atom_t{XCB_ATOM_PRIMARY} : Atom(c, argv[1]);
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t offered = silent ? xcb_atom_t{XCB_ATOM_NONE} : Atom(c, argv[3]);
    const std::string bytes = silent ? std::string() : FromHex(argv[4]);
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    // Setting the owner brings no reply, so the server is asked who owns the selection now.
    // Waiting for this answer also sends the buffered requests before it.
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr),
        &std::free);
    if (!owner || owner->owner != window) {
        std::fprintf(stderr, "selection_owner: could not take %s\n", argv[1]);
        return 1;
    }
    std::printf("owned\n");
    // Standard output is fully buffered on a pipe; without the flush a parent waiting for this
    // line would not see it.
    std::fflush(stdout);

    pollfd watched[2]{{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    while (true) {
        // Events are drained before poll because xcb may already have read them from the socket
        // while waiting for a reply, and poll would not wake for those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The top bit marks an event made by SendEvent: 0x9E & 0x7F is 0x1E, the same type as
            // 0x1E itself.
            if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
                const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
                std::printf("request %s\n", AtomName(c, request->target).c_str());
                std::fflush(stdout);
                if (!silent) {
                    xcb_selection_notify_event_t notify{};
                    notify.response_type = XCB_SELECTION_NOTIFY;
                    notify.time = request->time;
                    notify.requestor = request->requestor;
                    notify.selection = request->selection;
                    notify.target = request->target;
                    // No property means refusal, and this stays so unless a branch below stores
                    // data.
                    notify.property = XCB_ATOM_NONE;
                    // An old-style requestor may name no property; the target atom then serves as
                    // the property's name.
                    const xcb_atom_t property =
                        request->property != XCB_ATOM_NONE ? request->property : request->target;
                    if (request->target == targets) {
                        const xcb_atom_t list[]{targets, offered};
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                            XCB_ATOM_ATOM, 32, 2, list);
                        notify.property = property;
                    } else if (request->target == offered) {
                        xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                            offered, 8, static_cast<std::uint32_t>(bytes.size()),
                                            bytes.data());
                        notify.property = property;
                    }
                    // The property is written before this notice, so the data is there when the
                    // requestor looks. An empty event mask sends it to the client that created the
                    // window.
                    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                                   reinterpret_cast<const char*>(&notify));
                    xcb_flush(c);
                }
            }
            std::free(event);
        }
        // xcb_poll_for_event returns null both for an empty queue and for a lost connection; this
        // tells them apart.
        if (xcb_connection_has_error(c) != 0)
            return 1;
        ::poll(watched, 2, -1);
        // A closed pipe may report POLLHUP without POLLIN. Input is read and discarded until read
        // returns 0 or fails.
        if ((watched[1].revents & (POLLIN | POLLHUP)) != 0) {
            char buffer[64];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    xcb_disconnect(c);
    return 0;
}
