#pragma once
// The splash screen with its four pauses.
void show_splash();
