// The four help pages reached from the help menu (page 1 also over the bet
// screen) and their keys.
#pragma once

int DrawHelpPage1();
int DrawHelpPage2();
int DrawHelpPage3();
int DrawHelpPage4();

// Keys while a help page is shown from the menus.
void HelpPageKeyDown(int virtualKey);
