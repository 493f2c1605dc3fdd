/*
 * Builds the script that shows one stretch of a page as the current hit, with the reader's
 * selection colours written into its style sheet. The script puts current and none on
 * window.__sprHits and relies on window.__spr for turning offsets into a range and for news of
 * marking batches.
 */
#include "ui/page/hit_script.h"

namespace spravka {

// The finished style is put between single quotes in the script, so it may hold no single quote,
// backslash or line break. QColor::name() gives "#rrggbb", which drops any transparency.
QString HitScriptSource(const QColor& selectionBackground, const QColor& selectionText) {
  // Yellow with black letters inside a black and a white ring: distinct from
  // the red and readable on light and dark pages alike.
  const QString style =
      QStringLiteral(
          "span.__spravka_mark.__spravka_current{background-color:#ffd400 !important;color:#000 !important;"
          "outline:2px solid #000 !important;box-shadow:0 0 0 4px #fff !important}"
          "::selection:window-inactive{background-color:%1 !important;color:%2 !important}")
          .arg(selectionBackground.name(), selectionText.name());
  // The outer arg replaces %1 in the template, so the script text may not use a percent sign
  // followed by a digit for anything else. A second run in the same document stops at the first
  // test. Each call of current or none raises job, which ends the retries of an earlier one; apply
  // also stops once a mark is found, when marking is over, or after 400 repeats. The box returned
  // is that of the first line of the range, so a hit broken over two lines is placed by its
  // beginning.
  return QStringLiteral(R"JS(
(function () {
  if (window.__sprHits) return;
  const MARK = '__spravka_mark', CURRENT = '__spravka_current';
  const H = window.__sprHits = {};
  let job = 0;
  function style() {
    if (document.getElementById('__spravka_hit_style')) return;
    const el = document.createElement('style');
    el.id = '__spravka_hit_style';
    el.textContent = %1;
    (document.head || document.documentElement).appendChild(el);
  }
  function clear() {
    for (const s of Array.from(document.getElementsByClassName(CURRENT))) s.classList.remove(CURRENT);
  }
  // The marks of a stretch may still be on their way in batches: look again
  // until they are there.
  function apply(r, tries, mine) {
    if (mine !== job) return;
    let root = r.commonAncestorContainer;
    if (root.nodeType !== 1) root = root.parentNode;
    let n = 0;
    if (root && root.classList && root.classList.contains(MARK)) { root.classList.add(CURRENT); n = 1; }
    else if (root) for (const s of Array.from(root.getElementsByClassName(MARK))) if (r.intersectsNode(s)) { s.classList.add(CURRENT); ++n; }
    if (n || tries >= 400 || !window.__spr || !window.__spr.state || !window.__spr.state().marking) return;
    window.__spr.afterBatch(function () { apply(r, tries + 1, mine); });
  }
  H.current = function (s, e) {
    style();
    clear();
    job += 1;
    if (!window.__spr || !window.__spr.rangeOf) return null;
    const r = window.__spr.rangeOf(s, e);
    if (!r) return null;
    apply(r, 0, job);
    const rects = r.getClientRects();
    const box = rects.length ? rects[0] : r.getBoundingClientRect();
    return {top: box.top, bottom: box.bottom};
  };
  H.none = function () { job += 1; clear(); return 0; };
  style();
})();
)JS")
      .arg(QStringLiteral("'%1'").arg(style));
}

}  // namespace spravka
