/*
 * Runs the program from start to stop. If the port file leads to a live instance, a window is
 * opened on that one and the run ends. Otherwise a local server is started with its pages and
 * relays, its port is recorded, and a browser window is opened on it. The run then lasts until the
 * window is gone or, when no app window could be opened, until the message box is closed.
 */
#include "runner/runner.h"

#include <chrono>
#include <string>
#include <thread>

#include "cache/model_cache.h"
#include "core/limits.h"
#include "core/locations.h"
#include "core/log.h"
#include "core/message_box.h"
#include "core/paths.h"
#include "relay/relays.h"
#include "runner/app_window.h"
#include "runner/ping.h"
#include "runner/port_file.h"
#include "runner/window_watch.h"
#include "server/embedded_assets.h"
#include "server/server.h"
#include "store/project_store.h"

namespace sonavela {

namespace {

std::string appAddress(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

// The first port to try: SONAVELA_PORT when it names a valid port (for development and tests).
int firstPort() {
  // parsePort sets no upper limit, so it is checked here: "70000" parses but falls back to the
  // default port.
  const std::optional<int> port = parsePort(platform::getEnv("SONAVELA_PORT"));
  return port && *port <= 65535 ? *port : ServerOptions{}.firstPort;
}

void waitWhileWindowsOpen(const OpenedWindow& window) {
  // The end of the started process is not proof enough: a browser may hand the address to a
  // process already using the profile and exit at once. The watch therefore goes on to look for
  // the profile itself.
  platform::waitForExit(window.process);
  watchWindows(windowWatchFor(platform::getEnv("SONAVELA_TEST_WINDOW_CHECK_MS")), appWindowOpen,
               [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); });
}

}  // namespace

void runApp() {
  platform::makeDirs(dataDir());

  // The file may be left over from a run that ended without its clean-up, so the port counts once
  // something there answers the ping as this program.
  if (const std::optional<int> port = readPort(); port && pingApp(*port)) {
    const std::string address = appAddress(*port);
    if (!openWindow(address)) platform::openInDefaultBrowser(address);
    return;
  }

  ServerOptions options;
  options.firstPort = firstPort();
  options.page = pageBytes();
  options.icon = iconBytes();
  options.fonts = embeddedFonts();
  options.engine = embeddedEngine();
  // This assigns the whole set of handlers, so it must come before models and projects are filled
  // in; done later, it would wipe them.
  options.relays = relay::relayHandlers(std::make_shared<const relay::Relays>());
  cache::ModelCacheConfig modelCache;
  modelCache.folder = joinPath(dataDir(), "models", platform::kPathSeparator);
  options.relays.models = cache::modelCacheHandler(std::make_shared<cache::ModelCache>(std::move(modelCache)));
  store::ProjectStoreConfig projectStore;
  projectStore.folder = joinPath(dataDir(), "projects", platform::kPathSeparator);
  options.relays.projects = store::projectStoreHandler(std::make_shared<store::ProjectStore>(std::move(projectStore)));
  Result<std::unique_ptr<Server>> started = startServer(options);
  if (!started) {
    logf("server: %v", started.error());
    msgBox("Sonavela could not start its local server:\n" + started.error() + "\n\nRestart the computer and try again.",
           kErrorOk);
    return;
  }
  Server& server = *started.value();
  // However the run ends, the port file goes first, then the listener.
  struct CleanUp {
    // Declared after the server's owner, the guard is destroyed before it, so this reference is
    // still valid when close() runs.
    Server& server;
    ~CleanUp() {
      removePortFile();
      server.close();
    }
  } cleanUp{server};

  // The port is taken from the started server, not from the options, which hold just the first one
  // to try. Recording it before the window opens lets a second start find this instance.
  writePortFile(server.port());
  const std::string address = appAddress(server.port());
  logf("server on %s", address);

  Result<OpenedWindow> window = openWindow(address);
  if (!window) {
    logf("browser: %v", window.error());
    platform::openInDefaultBrowser(address);
    // The box stands in for the window here: no browser process is being watched, so the return
    // after it is what stops the server.
    msgBox("Sonavela is open in your web browser.\n\nGoogle Chrome or Microsoft Edge works best.\nKeep this message "
           "open while you work \xE2\x80\x94 press OK to stop Sonavela.",
           kInfoOk);
    return;
  }
  logf("window opened with %s", window.value().displayName);
  waitWhileWindowsOpen(window.value());
  logf("window closed, stopping");
}

}  // namespace sonavela
