"use strict";
// The page's glue: it reads the controls, calls the dictionary's core (compiled to WebAssembly) and
// shows what the core returns. No rule of the dictionary lives here.
(() => {
  const element = (id) => document.getElementById(id);
  const englishTerm = element("englishTerm"), sesothoTerm = element("sesothoTerm");
  const searchEnglish = element("searchEnglish"), searchSesotho = element("searchSesotho");
  const copyEntry = element("copyEntry"), wholeWord = element("wholeWord");
  const searchMessage = element("searchMessage"), statusLine = element("statusLine");
  const results = element("results"), resultsBody = element("resultsBody");
  const resultsScroll = element("resultsScroll"), resultsSizer = element("resultsSizer");
  const resultsWindow = element("resultsWindow");
  const selectedEntry = element("selectedEntry"), formsNews = element("formsNews");
  const tabs = [...document.querySelectorAll('[role="tab"]')];
  const English = 0, Sesotho = 1;

  let core = null;
  const decoder = new TextDecoder();
  const encoder = new TextEncoder();

  // The text a core function returned: its bytes up to the size the core reports (a term may hold a zero byte).
  function coreText(pointer) {
    return decoder.decode(core.HEAPU8.subarray(pointer, pointer + core._lerutapho_text_size()));
  }

  // Calls a core function with a text of the page, as UTF-8 bytes in the core's memory.
  function withText(text, call) {
    const bytes = encoder.encode(text);
    const pointer = core._malloc(bytes.length + 1);
    if (!pointer) return call(0, 0);
    try {
      core.HEAPU8.set(bytes, pointer);
      return call(pointer, bytes.length);
    } finally {
      core._free(pointer);
    }
  }

  // --- The result list. Only the rows in view are in the page, so a million hits list as fast as ten.
  // Rows may differ in height (on a phone each wraps its whole text): the scroll bar stands for the
  // rows in proportion, and the list is laid out from the row at the top, measured as it is shown.
  const list = {
    count: 0, // rows listed: entries, and lines that name the entries below them
    selected: 0,
    position: 0, // the row at the top of the view, with the part of it scrolled past as a fraction
    end: 0, // the position at which the last row ends at the bottom of the view
    rowSize: 32, // pixels of scroll range per row, measured at each search
    generation: 0, // changes with every search and list, so that pooled rows fetch their texts anew
    fullyShown: 1, // rows wholly in view at the last layout: a page for Page Up and Page Down
    scrollSet: -1, // the scroll offset the script set itself, which needs no new layout
  };
  const rowPool = [];
  // Browsers cap an element's height; beyond this the scroll range stands for the rows in proportion.
  const tallestScroll = 4000000;

  const isLine = (index) => core._lerutapho_row_is_line(index) === 1;

  // A pooled row showing listed row `index`: two cells for an entry, one across both for a line.
  function rowFor(slot, index) {
    if (!rowPool[slot]) {
      const row = document.createElement("tr");
      row.addEventListener("click", () => {
        if (row.dataset.kind === "entry") select(Number(row.dataset.hit));
      });
      rowPool[slot] = row;
    }
    const row = rowPool[slot];
    if (row.dataset.hit === String(index) && row.dataset.generation === String(list.generation)) return row;
    row.dataset.hit = index;
    row.dataset.generation = list.generation;
    row.id = "hit-" + index;
    row.setAttribute("aria-rowindex", index + 2);
    if (isLine(index)) {
      const cell = document.createElement("th");
      cell.colSpan = 2;
      cell.scope = "colgroup";
      cell.textContent = coreText(core._lerutapho_row_line(index));
      row.replaceChildren(cell);
      row.dataset.kind = "line";
      row.className = "form-line";
      row.removeAttribute("aria-selected");
    } else {
      if (row.dataset.kind !== "entry") {
        const sesotho = document.createElement("td");
        sesotho.lang = "st";
        row.replaceChildren(document.createElement("td"), sesotho);
      }
      row.cells[0].textContent = row.cells[0].title = coreText(core._lerutapho_hit(index, English));
      row.cells[1].textContent = row.cells[1].title = coreText(core._lerutapho_hit(index, Sesotho));
      row.dataset.kind = "entry";
      row.className = "";
    }
    return row;
  }

  // The list's rows from `from` to `to` in the page, and their heights.
  function layRows(from, to) {
    const rows = [];
    for (let index = from; index < to; ++index) rows.push(rowFor(rows.length, index));
    if (resultsBody.children.length !== rows.length || rows.some((row, i) => resultsBody.children[i] !== row))
      resultsBody.replaceChildren(...rows);
    return rows.map((row) => row.getBoundingClientRect().height);
  }

  // The list can be laid out only while its page shows; it is measured again when it shows.
  const listShowing = () => resultsScroll.clientHeight > 0;

  function viewRoom() {
    return Math.max(1, resultsScroll.clientHeight - results.tHead.getBoundingClientRect().height);
  }

  const shortestRow = () => results.tHead.rows[0].getBoundingClientRect().height || 32;

  // The position at which row `last` ends at the bottom of the view; 0 when the rows up to it fit.
  function positionEndingAt(last) {
    const room = viewRoom();
    let take = Math.ceil(room / shortestRow()) + 1;
    for (;;) {
      const from = Math.max(0, last - take + 1);
      const heights = layRows(from, last + 1);
      if (!heights.some((height) => height > 0)) return 0;
      let height = 0;
      for (let i = heights.length - 1; i >= 0; --i) {
        height += heights[i];
        if (height >= room) return from + i + (height - room) / heights[i];
      }
      if (from === 0) return 0;
      take *= 2;
    }
  }

  // Measures the end of the list and the scroll range after the rows or the view changed.
  function measure() {
    if (!listShowing()) return;
    if (list.count === 0) {
      list.end = 0;
    } else {
      list.end = positionEndingAt(list.count - 1);
      const heights = [...resultsBody.children].map((row) => row.getBoundingClientRect().height);
      list.rowSize = heights.reduce((sum, height) => sum + height, 0) / Math.max(1, heights.length) || 32;
    }
    list.position = Math.min(list.position, list.end);
    resultsWindow.style.height = resultsScroll.clientHeight + "px";
    resultsSizer.style.height = resultsScroll.clientHeight + scrollRange() + "px";
  }

  const scrollRange = () => Math.min(list.end * list.rowSize, tallestScroll);

  function syncScrollBar() {
    const range = scrollRange();
    resultsScroll.scrollTop = list.end > 0 ? (list.position / list.end) * range : 0;
    list.scrollSet = resultsScroll.scrollTop;
  }

  function render() {
    if (!core || !listShowing()) return;
    const room = viewRoom();
    const top = Math.floor(list.position);
    let heights = [];
    let offset = 0;
    let to = top;
    if (list.count > 0) {
      // Enough rows to fill the view below the part of the top row scrolled past.
      for (let want = Math.ceil(room / shortestRow()) + 1; ; want *= 2) {
        to = Math.min(list.count, top + want);
        heights = layRows(top, to);
        offset = (list.position - top) * heights[0];
        if (!heights.some((height) => height > 0)) break;
        const filled = heights.reduce((sum, height) => sum + height, 0) - offset;
        if (filled >= room || to === list.count) break;
      }
    } else {
      layRows(0, 0);
    }
    resultsWindow.scrollTop = offset;
    let bottom = -offset;
    list.fullyShown = 0;
    for (const height of heights) {
      bottom += height;
      if (bottom <= room + 0.5) list.fullyShown += 1;
    }
    list.fullyShown = Math.max(1, list.fullyShown);

    for (const row of resultsBody.children) {
      if (row.dataset.kind === "entry")
        row.setAttribute("aria-selected", Number(row.dataset.hit) === list.selected ? "true" : "false");
    }
    results.setAttribute("aria-rowcount", list.count + 1);
    const entry = list.count > 0 ? coreText(core._lerutapho_hit_line(list.selected)) : "";
    if (selectedEntry.textContent !== entry) selectedEntry.textContent = entry;
    if (list.count > 0 && list.selected >= top && list.selected < to)
      results.setAttribute("aria-activedescendant", "hit-" + list.selected);
    else
      results.removeAttribute("aria-activedescendant");
  }

  resultsScroll.addEventListener("scroll", () => {
    if (Math.abs(resultsScroll.scrollTop - list.scrollSet) < 1) return;
    list.scrollSet = -1;
    const range = scrollRange();
    list.position = range > 0 ? Math.min(1, resultsScroll.scrollTop / range) * list.end : 0;
    render();
  }, { passive: true });

  // A new width wraps the rows anew: the end and the scroll range are measured again.
  let measuredSize = "";
  new ResizeObserver(() => {
    const size = resultsScroll.clientWidth + "x" + resultsScroll.clientHeight;
    if (!core || size === measuredSize) return;
    measuredSize = size;
    measure();
    syncScrollBar();
    render();
  }).observe(resultsScroll);

  function scrollToShow(index) {
    if (!listShowing()) return;
    // Moving up to the first entry under a line brings the line into view with it.
    if (index < list.position) list.position = index > 0 && isLine(index - 1) ? index - 1 : index;
    else list.position = Math.max(list.position, positionEndingAt(index));
    list.position = Math.min(list.position, list.end);
    syncScrollBar();
    render();
  }

  // The nearest entry to `index` in the direction of `step`, or on the other side at the list's end:
  // the lines between entries are not selected.
  function entryNear(index, step) {
    index = Math.max(0, Math.min(index, list.count - 1));
    for (let i = index; i >= 0 && i < list.count; i += step) if (!isLine(i)) return i;
    for (let i = index; i >= 0 && i < list.count; i -= step) if (!isLine(i)) return i;
    return 0;
  }

  function select(index, step = 1) {
    if (list.count === 0) return;
    list.selected = entryNear(index, step);
    scrollToShow(list.selected);
  }

  results.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const page = list.fullyShown;
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -Infinity, End: Infinity };
    if (!(event.key in moves)) return;
    event.preventDefault();
    const step = moves[event.key];
    if (Number.isFinite(step)) select(list.selected + step, Math.sign(step));
    else select(step < 0 ? 0 : list.count - 1, step < 0 ? 1 : -1);
  });

  // --- Messages and the status line.
  function showMessage(text) { searchMessage.textContent = text; }
  function hideMessage() { searchMessage.textContent = ""; }
  function setStatus(text) { statusLine.textContent = text; }

  // Shows a new list from the top, keeping the selected row where it was (or on the new last row).
  function showList(count) {
    list.count = count;
    list.generation += 1;
    list.position = 0;
    if (count > 0) list.selected = entryNear(Math.min(list.selected, count - 1), -1);
    else list.selected = Math.min(list.selected, 0);
    measure();
    syncScrollBar();
    render();
    if (count > 0) scrollToShow(list.selected);
  }

  // --- The searches.
  function search(queryBox, column) {
    if (!core) return;
    cancelTypedSearch();
    hideMessage();
    performance.mark("lerutapho-search");
    const count = withText(queryBox.value, (pointer, size) =>
      core._lerutapho_search(pointer, size, column, wholeWord.checked ? 1 : 0));
    const message = coreText(core._lerutapho_message());
    if (message) showMessage(message);
    setStatus(coreText(core._lerutapho_status()));
    const lines = coreText(core._lerutapho_lines());
    if (formsNews.textContent !== lines) formsNews.textContent = lines;
    showList(count);
  }

  const boxes = [
    { box: englishTerm, other: sesothoTerm, column: English, form: element("englishQuery") },
    { box: sesothoTerm, other: englishTerm, column: Sesotho, form: element("sesothoQuery") },
  ];

  // Results as you type: a search runs after a short pause in the typing, at most once a frame.
  const typingPause = 80;
  let typedBox = null, typingTimer = 0, typingFrame = 0;
  function cancelTypedSearch() {
    clearTimeout(typingTimer);
    cancelAnimationFrame(typingFrame);
    typingTimer = typingFrame = 0;
  }
  function typedSearch() {
    typingFrame = 0;
    const query = boxes.find((query) => query.box === typedBox);
    if (!query || !core) return;
    if (query.box.value === "") {
      // An emptied box empties the list, without asking for a word as the Search button does.
      cancelTypedSearch();
      hideMessage();
      core._lerutapho_clear();
      setStatus("");
      formsNews.textContent = "";
      showList(0);
      return;
    }
    search(query.box, query.column);
  }
  function scheduleTypedSearch(box) {
    typedBox = box;
    clearTimeout(typingTimer);
    typingTimer = setTimeout(() => {
      typingTimer = 0;
      if (!typingFrame) typingFrame = requestAnimationFrame(typedSearch);
    }, typingPause);
  }

  for (const { box, other, column, form } of boxes) {
    // Enter in a query box, a tap on the phone keyboard's search key or the button runs that box's search.
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      other.value = "";
      search(box, column);
    });
    box.addEventListener("input", () => {
      hideMessage();
      other.value = "";
      scheduleTypedSearch(box);
    });
  }
  // A changed match searches again what is typed.
  wholeWord.addEventListener("change", () => {
    const typed = boxes.find((query) => query.box.value !== "");
    if (typed) scheduleTypedSearch(typed.box);
  });

  // --- Copying the selected entry.
  const copyFallback = element("copyFallback"), copyLine = element("copyLine");
  async function copySelected() {
    if (!core) return;
    const line = coreText(core._lerutapho_copy_line(list.selected));
    try {
      await navigator.clipboard.writeText(line);
      copyFallback.hidden = true;
    } catch {
      // The browser refused the clipboard: the line waits selected in a box for the user to copy.
      copyLine.value = line;
      copyFallback.hidden = false;
      copyLine.focus();
      copyLine.select();
    }
  }
  copyEntry.addEventListener("click", copySelected);

  const searchPageShowing = () => !element("searchPage").hidden;
  const isC = (event) => event.code === "KeyC" || event.key === "c" || event.key === "C";
  document.addEventListener("keydown", (event) => {
    if (!isC(event) || event.ctrlKey || event.metaKey || !searchPageShowing() || element("errorBox").open) return;
    // Alt+C from anywhere; a plain C where the focus is on a control that takes no typed text.
    const plainTarget = [results, searchEnglish, searchSesotho, copyEntry, wholeWord].includes(document.activeElement);
    if (event.altKey || plainTarget) {
      event.preventDefault();
      copySelected();
    }
  });

  // --- The pages.
  function showPage(tab, focus) {
    for (const other of tabs) {
      const chosen = other === tab;
      other.setAttribute("aria-selected", chosen);
      other.tabIndex = chosen ? 0 : -1;
      element(other.getAttribute("aria-controls")).hidden = !chosen;
    }
    if (focus) tab.focus();
    if (tab.id === "classesTab") setStatus("");
  }
  tabs.forEach((tab, index) => {
    tab.addEventListener("click", () => showPage(tab, false));
    tab.addEventListener("keydown", (event) => {
      const moves = { ArrowRight: index + 1, ArrowLeft: index - 1, Home: 0, End: tabs.length - 1 };
      if (!(event.key in moves)) return;
      event.preventDefault();
      showPage(tabs[(moves[event.key] + tabs.length) % tabs.length], true);
    });
  });
  // A context request on the Search or Classes page names the page on the status line.
  element("searchPage").addEventListener("contextmenu", () => setStatus(element("searchTab").textContent));
  element("classesPage").addEventListener("contextmenu", () => setStatus(element("classesTab").textContent));

  // --- Word lists.
  const errorBox = element("errorBox");
  function showError(code) {
    element("errorText").textContent = coreText(core._lerutapho_error_text(code));
    errorBox.showModal();
  }

  function showCaption() {
    const caption = element("listCaption");
    const heading = document.createElement("span"), count = document.createElement("span");
    heading.className = "caption-heading";
    count.className = "caption-count";
    heading.textContent = coreText(core._lerutapho_caption_heading());
    count.textContent = coreText(core._lerutapho_caption_count());
    caption.replaceChildren(heading, count);
  }

  // Reads a word list's bytes through the core's reader; the open list stays when it cannot be read.
  function openWordList(bytes) {
    core.fileBytes = bytes;
    const code = core._lerutapho_load(bytes.length);
    core.fileBytes = null;
    if (code !== 0) {
      showError(code);
      return false;
    }
    showCaption();
    list.selected = 0;
    hideMessage();
    formsNews.textContent = "";
    // The count on the status line was of the list that went.
    setStatus("");
    showList(0);
    return true;
  }

  const openFile = element("openFile");
  element("openList").addEventListener("click", () => openFile.click());
  openFile.addEventListener("change", async () => {
    const file = openFile.files[0];
    openFile.value = "";
    if (!file || !core) return;
    const tooLarge = core._lerutapho_size_error(file.size);
    if (tooLarge !== 0) {
      showError(tooLarge);
      return;
    }
    let bytes;
    performance.mark("lerutapho-list-chosen");
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
      performance.mark("lerutapho-list-read");
    } catch (error) {
      // The core names what the browser reported in its own error codes.
      showError(withText(String(error && error.name), (pointer, size) => core._lerutapho_read_error(pointer, size)));
      return;
    }
    // A large list takes a moment: the busy pointer shows before the reading starts.
    document.body.classList.add("busy");
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
    try {
      performance.mark("lerutapho-list-loading");
      openWordList(bytes);
      performance.mark("lerutapho-list-shown");
    } finally {
      document.body.classList.remove("busy");
    }
  });

  // --- Start-up: the core, the bundled word list, the noun class table.
  function fillNounClassTable() {
    const head = element("nounClassesHead"), body = element("nounClassesBody");
    const rows = core._lerutapho_noun_class_rows(), columns = core._lerutapho_noun_class_columns();
    for (let row = 0; row < rows; ++row) {
      const line = row === 0 ? head : body.insertRow();
      for (let column = 0; column < columns; ++column) {
        const cell = document.createElement(row === 0 ? "th" : "td");
        if (row === 0) cell.scope = "col";
        cell.textContent = coreText(core._lerutapho_noun_class(row, column));
        line.append(cell);
      }
    }
  }

  function bundledWordList() {
    const text = window.lerutaphoBundledList;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  createLerutaphoCore().then((instance) => {
    core = instance;
    openWordList(bundledWordList());
    fillNounClassTable();
    // A query typed before the core was ready is searched now.
    const typed = boxes.find((query) => query.box.value !== "");
    if (typed) scheduleTypedSearch(typed.box);
    document.documentElement.dataset.ready = "true";
    performance.mark("lerutapho-ready");
  });

  // Served from a web host with its manifest, the page keeps itself for use without a network. The
  // worker's script is always asked of the server, whatever its caching headers say.
  if ("serviceWorker" in navigator && document.querySelector('link[rel="manifest"]'))
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).catch(() => {});
})();
