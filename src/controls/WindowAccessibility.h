#pragma once

// Makes a top-level window built on a plain QWidget a frame to assistive technology, named by its
// title, as a QMainWindow or a dialog is. Without it Qt reports such a window as a client area
// (an AT-SPI "filler"), and screen readers do not announce it as a window. Call once, after the
// QApplication exists.
void installWindowAccessibility();
