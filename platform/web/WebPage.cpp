/*
 * Joins the browser page to the host, the automation driver and the store. RunWebPage fills one
 * shared Page and starts the frame loop; the exported functions reach the objects through it and
 * do nothing, or answer with an error, while it is still empty. Changes go to the store's writer
 * after each frame, command and visibility change.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <string>

#include "engine/Engine.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebStore.h"

namespace platform {
namespace {

// Borrowed pointers, all null until RunWebPage sets the three together, so testing one of them is
// enough.
struct Page {
  WebHost* host = nullptr;
  AutomationDriver* driver = nullptr;
  WebStore* store = nullptr;
};

Page& ThePage() {
  static Page page;
  return page;
}

// A call into JavaScript returns a single number here, hence one call for each dimension.
EM_JS(int, zandrel_page_canvas_width, (), { return Module.zandrelPage.canvasSize()[0]; });
EM_JS(int, zandrel_page_canvas_height, (), { return Module.zandrelPage.canvasSize()[1]; });
EM_JS(void, zandrel_page_started, (), { Module.zandrelPage.started(); });
EM_JS(void, zandrel_page_quit, (), { Module.zandrelPage.quit(); });

void OnFrame() {
  Page& p = ThePage();
  p.host->Frame(emscripten_get_now());
  // One transaction for everything this frame changed.
  p.store->Flush();
}

}  // namespace

void PageCanvasSize(int& cssWidth, int& cssHeight) {
  cssWidth = zandrel_page_canvas_width();
  cssHeight = zandrel_page_canvas_height();
}

void RunWebPage(WebHost& host, AutomationDriver& driver, WebStore& store) {
  Page& p = ThePage();
  p.host = &host;
  p.driver = &driver;
  p.store = &store;
  // The game asks to quit (the double back press on the hub): the page leaves the game.
  engine::E().events().Subscribe(nullptr, engine::AppEvent::QuitRequest, [] { zandrel_page_quit(); });
  // A rate of 0 follows the browser's animation frames. The false makes this call return instead
  // of holding the stack, so the line after it runs and the caller goes on.
  emscripten_set_main_loop(&OnFrame, 0, false);
  zandrel_page_started();
}

}  // namespace platform

// --- called by the page (page/shell.js) ------------------------------------------------------
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* zandrel_command(const char* line) {
  // Static, so that the returned pointer outlives the call; the next command overwrites the text.
  static std::string answer;
  platform::Page& p = platform::ThePage();
  if (!p.driver) return R"({"ok":false,"error":"the game has not started"})";
  answer = p.driver->Execute(line).dump();
  // What the command changed is committed now; the page answers once it has been.
  p.store->Flush();
  return answer.c_str();
}

// Ids cross to JavaScript and back as doubles, which hold whole numbers exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE void zandrel_store_committed(double id) {
  if (auto* s = platform::ThePage().store) s->Committed(static_cast<uint64_t>(id));
}

EMSCRIPTEN_KEEPALIVE void zandrel_store_failed(double id) {
  if (auto* s = platform::ThePage().store) s->Failed(static_cast<uint64_t>(id));
}

EMSCRIPTEN_KEEPALIVE void zandrel_resize(int cssWidth, int cssHeight) {
  if (auto* h = platform::ThePage().host) h->Resize(cssWidth, cssHeight);
}

EMSCRIPTEN_KEEPALIVE void zandrel_back() {
  if (auto* h = platform::ThePage().host) h->Back();
}

EMSCRIPTEN_KEEPALIVE void zandrel_visible(int visible) {
  platform::Page& p = platform::ThePage();
  if (!p.host) return;
  p.host->SetVisible(visible != 0);
  // SetVisible runs a tick at once, and a hidden page may get no further frame to send what that
  // tick changed.
  p.store->Flush();
}

}  // extern "C"
