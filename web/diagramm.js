// SPDX-License-Identifier: GPL-3.0-or-later
// A plot as SVG, from the model's description of it (axes with their ticks
// and texts, curves, the threshold line, the marks): laid out as the
// desktop window paints the same description, at the width it is given.
'use strict';

// eslint-disable-next-line no-unused-vars
const zeichneDiagramm = (() => {
  const SVG = 'http://www.w3.org/2000/svg';
  const SCHRIFT = 13;  // px
  const ZEILE = 16;    // px, a line of that text
  const GITTER = '#dcdcdc';
  const NEUTRAL = '#767676';
  const ROT = '#c00000';
  let messer = null;

  function breite(text) {
    if (!messer) {
      messer = document.createElement('canvas').getContext('2d');
      messer.font = SCHRIFT + 'px Arial, "Liberation Sans", Helvetica, sans-serif';
    }
    return messer.measureText(text).width;
  }

  function teil(tag, eigenschaften, text) {
    const e = document.createElementNS(SVG, tag);
    for (const [name, wert] of Object.entries(eigenschaften))
      e.setAttribute(name, wert);
    if (text !== undefined)
      e.textContent = text;
    return e;
  }

  // Where a value lies along an axis, 0 at its start and 1 at its end.
  function anteil(achse, wert) {
    if (achse.log)
      return (Math.log10(wert) - Math.log10(achse.von)) / (Math.log10(achse.bis) - Math.log10(achse.von));
    return (wert - achse.von) / (achse.bis - achse.von);
  }

  function zeigbar(achse, wert) {
    return Number.isFinite(wert) && (!achse.log || wert > 0);
  }

  function farbe(farben, kurve) {
    const [r, g, b] = farben[kurve % farben.length];
    return 'rgb(' + r + ',' + g + ',' + b + ')';
  }

  // The plot `d` as an SVG `w` × `h` px, its curves in `farben` ([r, g, b] each), named by `name`.
  return function zeichne(d, farben, w, h, name) {
    const svg = teil('svg', {viewBox: '0 0 ' + w + ' ' + h, width: w, height: h, role: 'img', 'aria-label': name,
      'font-size': SCHRIFT, class: 'diagramm'});
    const textbreite = Math.max(0, ...d.y.texte.map(breite));
    const feld = {x: ZEILE * 1.5 + textbreite + 6, y: ZEILE * 1.6};
    feld.w = w - feld.x - breite('0000') / 2;
    feld.h = h - feld.y - ZEILE * 2.6;
    if (feld.w < 10 || feld.h < 10 || !(d.x.bis > d.x.von) || !(d.y.bis > d.y.von))
      return svg;
    const px = (x) => feld.x + anteil(d.x, x) * feld.w;
    const py = (y) => feld.y + feld.h - anteil(d.y, y) * feld.h;

    svg.append(teil('text', {x: w / 2, y: ZEILE, 'text-anchor': 'middle'}, d.titel));
    d.x.striche.forEach((strich, i) => {
      const x = px(strich);
      svg.append(teil('line', {x1: x, y1: feld.y, x2: x, y2: feld.y + feld.h, stroke: GITTER}),
        teil('text', {x, y: feld.y + feld.h + ZEILE, 'text-anchor': 'middle'}, d.x.texte[i]));
    });
    d.y.striche.forEach((strich, i) => {
      const y = py(strich);
      svg.append(teil('line', {x1: feld.x, y1: y, x2: feld.x + feld.w, y2: y, stroke: GITTER}),
        teil('text', {x: feld.x - 6, y: y + SCHRIFT * 0.35, 'text-anchor': 'end'}, d.y.texte[i]));
    });
    svg.append(teil('rect', {x: feld.x, y: feld.y, width: feld.w, height: feld.h, fill: 'none', stroke: '#000'}),
      teil('text', {x: feld.x + feld.w / 2, y: feld.y + feld.h + ZEILE * 2.3, 'text-anchor': 'middle'}, d.x.titel),
      teil('text', {x: ZEILE, y: feld.y + feld.h / 2, 'text-anchor': 'middle',
        transform: 'rotate(-90 ' + ZEILE + ' ' + (feld.y + feld.h / 2) + ')'}, d.y.titel));

    const innen = teil('svg', {x: feld.x, y: feld.y, width: feld.w, height: feld.h,
      viewBox: feld.x + ' ' + feld.y + ' ' + feld.w + ' ' + feld.h, overflow: 'hidden'});
    d.marken.forEach((marke, i) => {
      const x = px(marke.x);
      const stift = marke.kurve >= 0 ? farbe(farben, marke.kurve) : NEUTRAL;
      // Marks close together: their texts one below the other.
      const y = feld.y + 2 + (i % 3) * ZEILE + SCHRIFT;
      const links = x + 3 + breite(marke.text) > feld.x + feld.w;
      innen.append(teil('line', {x1: x, y1: feld.y, x2: x, y2: feld.y + feld.h, stroke: stift, 'stroke-width': 1.2,
        'stroke-dasharray': '5 3'}),
      teil('text', {x: links ? x - 3 : x + 3, y, 'text-anchor': links ? 'end' : 'start', fill: stift}, marke.text));
    });
    if (d.schwelle !== null && zeigbar(d.y, d.schwelle)) {
      const y = py(d.schwelle);
      innen.append(teil('line', {x1: feld.x, y1: y, x2: feld.x + feld.w, y2: y, stroke: ROT, 'stroke-width': 1.5,
        'stroke-dasharray': '6 3'}),
      teil('text', {x: feld.x + feld.w / 2, y: y - 4, 'text-anchor': 'middle', fill: ROT}, d.schwelleText));
    }
    d.kurven.forEach((kurve, k) => {
      let pfad = '';
      let offen = false;
      for (const [x, y] of kurve.punkte) {
        if (!zeigbar(d.x, x) || !zeigbar(d.y, y)) {
          offen = false;
          continue;
        }
        pfad += (offen ? 'L' : 'M') + px(x).toFixed(1) + ' ' + py(y).toFixed(1);
        offen = true;
      }
      innen.append(teil('path', {d: pfad, fill: 'none', stroke: farbe(farben, k), 'stroke-width': 2}));
    });
    svg.append(innen);

    // A legend where there is more than one curve, lower left, clear of the marks' texts.
    if (d.kurven.length > 1) {
      const legende = Math.max(...d.kurven.map((k) => breite(k.name)));
      const hoehe = ZEILE * d.kurven.length + 6;
      const kasten = {x: feld.x + 4, y: feld.y + feld.h - hoehe - 4};
      svg.append(teil('rect', {x: kasten.x, y: kasten.y, width: legende + 32, height: hoehe, fill: 'rgba(255,255,255,0.9)',
        stroke: NEUTRAL}));
      d.kurven.forEach((kurve, k) => {
        const y = kasten.y + 3 + ZEILE * (k + 0.5);
        svg.append(teil('line', {x1: kasten.x + 4, y1: y, x2: kasten.x + 22, y2: y, stroke: farbe(farben, k), 'stroke-width': 2}),
          teil('text', {x: kasten.x + 26, y: y + SCHRIFT * 0.35}, kurve.name));
      });
    }
    return svg;
  };
})();
