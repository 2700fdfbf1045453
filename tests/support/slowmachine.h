#pragma once
// How long a test waits for something that must happen: a reply, a window,
// a child process's end. It is no measure of speed: a loaded or small machine
// running the sanitizer build takes many times what a calm one needs, and a
// wait only lasts this long when the awaited thing never comes. A failing
// QTRY_* waits three times this, which stays inside CTest's 15 minutes per
// test function.
constexpr int slowMachineLimitMs = 4 * 60 * 1000;
