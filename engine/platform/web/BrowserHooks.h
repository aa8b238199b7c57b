#pragma once
// What the browser page adds to the engine: the sound starts on the first touch, click
// or key (browsers keep audio suspended until the page is used), and Haptics buzzes
// through navigator.vibrate where the browser has it. The web front end calls this
// once, after opening its AudioDevice; in a native build it does nothing.
namespace engine {

void InstallBrowserHooks();

}  // namespace engine
