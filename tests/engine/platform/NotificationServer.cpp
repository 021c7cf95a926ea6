// A notification service of the tests' own: owns org.freedesktop.Notifications on the session bus it
// is started on, and appends one JSON line per Notify call to the file named by its argument.
// Writes "ready" to that file's ".ready" companion once it owns the name; runs until killed.
#include <gio/gio.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Answers desktop notification calls over D-Bus from a GLib main loop and keeps what each Notify
// carried as JSON. main stores the log path, connects to the session bus, registers an object
// described by this XML, then asks for the well-known name. Registration comes first so that a
// client which sees the name finds the methods already served. OnName and OnCall both run from the
// loop on the main thread, so the log path and the id counter they use need no lock.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg direction="in" type="s" name="app_name"/><arg direction="in" type="u" name="replaces_id"/>
      <arg direction="in" type="s" name="app_icon"/><arg direction="in" type="s" name="summary"/>
      <arg direction="in" type="s" name="body"/><arg direction="in" type="as" name="actions"/>
      <arg direction="in" type="a{sv}" name="hints"/><arg direction="in" type="i" name="expire_timeout"/>
      <arg direction="out" type="u" name="id"/>
    </method>
    <method name="GetServerInformation">
      <arg direction="out" type="s" name="name"/><arg direction="out" type="s" name="vendor"/>
      <arg direction="out" type="s" name="version"/><arg direction="out" type="s" name="spec_version"/>
    </method>
    <method name="GetCapabilities"><arg direction="out" type="as" name="capabilities"/></method>
    <method name="CloseNotification"><arg direction="in" type="u" name="id"/></method>
  </interface>
</node>)";

std::string gLog;
// The first Notify is answered with 1, the next with 2; the notification protocol does not allow 0
// as an id.
guint32 gNextId = 1;

// GDBus checks arguments against the registered XML before calling this, so args already has the
// declared signature. An invocation must be answered exactly once, which is why each branch ends
// in a return_value call.
void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* args,
            GDBusMethodInvocation* invocation, gpointer) {
    std::string name = method;
    if (name == "Notify") {
        const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        guint32 replaces = 0;
        gint32 expire = 0;
        GVariantIter* actions = nullptr;
        GVariantIter* hints = nullptr;
        // The & borrows the strings from args, so they must not be freed. The as and a{sv} parts
        // allocate iterators instead, which are freed below.
        g_variant_get(args, "(&su&s&s&sasa{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                      &expire);
        nlohmann::json line = {{"app", app}, {"icon", icon}, {"summary", summary}, {"body", body}};
        nlohmann::json h = nlohmann::json::object();
        const gchar* key = nullptr;
        GVariant* value = nullptr;
        // String, boolean and byte hints are recorded; one of another type, such as an int32,
        // leaves no key in the JSON.
        while (g_variant_iter_next(hints, "{&sv}", &key, &value)) {
            if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING))
                h[key] = g_variant_get_string(value, nullptr);
            else if (g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN))
                h[key] = static_cast<bool>(g_variant_get_boolean(value));
            else if (g_variant_is_of_type(value, G_VARIANT_TYPE_BYTE))
                h[key] = g_variant_get_byte(value);
            // Each pass hands out a new reference to value, while key is only borrowed.
            g_variant_unref(value);
        }
        line["hints"] = h;
        g_variant_iter_free(actions);
        g_variant_iter_free(hints);
        // The temporary stream closes at the end of this statement, before the reply goes out, so
        // a caller that has its id can already read the line. dump escapes line breaks in the
        // text, which keeps one call on one line.
        std::ofstream(gLog, std::ios::app) << line.dump() << '\n';
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", gNextId++));
    } else if (name == "GetServerInformation") {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(ssss)", "test-server", "skyraid tests", "1", "1.2"));
    } else if (name == "GetCapabilities") {
        const gchar* caps[] = {"body", nullptr};
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
    } else {
        // CloseNotification ends up here; null parameters make an empty reply.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
}

void OnName(GDBusConnection*, const gchar*, gpointer) {
    std::ofstream(gLog + ".ready") << "ready\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: notification_server LOGFILE\n");
        return 2;
    }
    gLog = argv[1];
    GError* error = nullptr;
    // A connection obtained this way ends the process when the bus closes it, so stopping the bus
    // stops this server too.
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "notification_server: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    GDBusInterfaceVTable vtable = {OnCall, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &vtable,
                                      nullptr, nullptr, nullptr);
    g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE, OnName,
                                 nullptr, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    return 0;
}
