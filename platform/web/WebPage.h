#pragma once
// What the page and the program say to each other: the animation-frame loop, the canvas
// size, the back gesture, the page's visibility, the store's transactions, and
// window.zandrel.command (one line of the automation protocol in, its JSON answer out).
namespace platform {

class AutomationDriver;
class WebHost;
class WebStore;

// The page's fitted canvas size in CSS pixels, for the window to start at.
void PageCanvasSize(int& cssWidth, int& cssHeight);

// Hands the page to the program: starts the frame loop and answers the page's calls from now
// on. The objects must live as long as the page.
void RunWebPage(WebHost& host, AutomationDriver& driver, WebStore& store);

}  // namespace platform
