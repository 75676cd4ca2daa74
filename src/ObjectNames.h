#pragma once

// The object names of the window and its controls, by role. They are the names the controls have
// always had (Form1, Edit1, Label10, ...); tests find controls by them, and the web page's element ids
// follow them. Everywhere else a control is called by its role: the
// window's member of the same name holds it.
namespace ObjectNames {

inline constexpr const char* window = "Form1"; // the window
inline constexpr const char* webAddress = "Label7"; // the footer's web address
inline constexpr const char* creditLine = "Label6"; // the footer's credit line
inline constexpr const char* headerBand = "Panel1"; // the white header band
inline constexpr const char* sesothoTitle = "Label5"; // the Sesotho title in the header
inline constexpr const char* englishTitle = "Label3"; // the English title in the header
inline constexpr const char* logo = "Image1"; // the logo in the header
inline constexpr const char* listCaption = "Label10"; // the word list's heading and entry count, in the header
inline constexpr const char* statusLine = "StatusBar1"; // the status line
inline constexpr const char* wordStoreGrid = "StringGrid2"; // the word store as a grid that is never shown
inline constexpr const char* pages = "PageControl1"; // the page control
inline constexpr const char* searchPage = "TabSheet1"; // the Search page
inline constexpr const char* englishTermLabel = "Label1"; // "English term" above its box
inline constexpr const char* sesothoTermLabel = "Label2"; // "Sesotho Term" above its box
inline constexpr const char* copyHint = "Label11"; // the Alt+C hint under the results
inline constexpr const char* copyEntry = "Button3"; // the hidden Copy button, reached by its accelerator
inline constexpr const char* englishTerm = "Edit1"; // the English query box
inline constexpr const char* searchEnglish = "Button1"; // the English Search button
inline constexpr const char* sesothoTerm = "Edit2"; // the Sesotho query box
inline constexpr const char* searchSesotho = "Button2"; // the Sesotho Search button
inline constexpr const char* results = "StringGrid1"; // the result list
inline constexpr const char* wholeWord = "CheckBox1"; // the "Whole word search" check box
inline constexpr const char* searchMessage = "Panel2"; // the search's message panel over the results
inline constexpr const char* classesPage = "TabSheet2"; // the Classes page
inline constexpr const char* classesIntro = "Label8"; // the Classes page's first line of text
inline constexpr const char* classesIntroMore = "Label9"; // its second line
inline constexpr const char* nounClasses = "StringGrid3"; // the noun class table
inline constexpr const char* sourcesPage = "TabSheet3"; // the Sources page
inline constexpr const char* sourcesIntro = "Label12"; // the line above the sources
inline constexpr const char* sources = "Memo1"; // the list of sources

}
