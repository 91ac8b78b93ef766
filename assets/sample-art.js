// Drawings of the gallery's built-in sample pictures, run inside a browser page by
// make-samples.mjs. Each draws one simple illustration on a 2D context of the given size.
// Plain browser script: make-samples.mjs reads this file as text and runs it in the page.
(() => {
  let seed = 7;
  const rnd = () => {
    seed = (seed * 16807) % 2147483647;
    return seed / 2147483647;
  };

  function gradient(g, w, h, stops, vertical = true) {
    const grad = vertical ? g.createLinearGradient(0, 0, 0, h) : g.createLinearGradient(0, 0, w, h);
    stops.forEach((c, i) => grad.addColorStop(i / (stops.length - 1), c));
    g.fillStyle = grad;
    g.fillRect(0, 0, w, h);
  }

  function glow(g, x, y, r, colour) {
    const grad = g.createRadialGradient(x, y, 0, x, y, r);
    grad.addColorStop(0, colour);
    grad.addColorStop(1, 'rgba(0,0,0,0)');
    g.fillStyle = grad;
    g.fillRect(x - r, y - r, 2 * r, 2 * r);
  }

  function speckle(g, w, h, n, colour, size = 1.5) {
    g.fillStyle = colour;
    for (let i = 0; i < n; i++) g.fillRect(rnd() * w, rnd() * h, size, size);
  }

  function line(g, pts, colour, width) {
    g.strokeStyle = colour;
    g.lineWidth = width;
    g.lineCap = 'round';
    g.lineJoin = 'round';
    g.beginPath();
    pts.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
    g.stroke();
  }

  function disc(g, x, y, r, colour) {
    g.fillStyle = colour;
    g.beginPath();
    g.arc(x, y, r, 0, 2 * Math.PI);
    g.fill();
  }

  function stickMan(g, x, y, s, colour, width) {
    g.strokeStyle = colour;
    g.lineWidth = width;
    g.beginPath();
    g.arc(x, y, 18 * s, 0, 2 * Math.PI);
    g.stroke();
    line(g, [[x, y + 18 * s], [x, y + 80 * s]], colour, width);
    line(g, [[x - 30 * s, y + 50 * s], [x, y + 32 * s], [x + 32 * s, y + 46 * s]], colour, width);
    line(g, [[x - 22 * s, y + 128 * s], [x, y + 80 * s], [x + 22 * s, y + 128 * s]], colour, width);
  }

  const STYLES = {
    cartoon(g, w, h) {
      gradient(g, w, h, ['#ffd36b', '#ffb347']);
      g.fillStyle = '#3db7f0';
      g.fillRect(0, h * 0.72, w, h * 0.28);
      g.fillStyle = '#e2564b';
      g.fillRect(40, 150, 190, 50);
      g.fillRect(40, 120, 30, 80);
      g.fillRect(200, 120, 30, 80);
      g.fillStyle = '#fff7e0';
      g.fillRect(300, 40, 100, 70);
      g.strokeStyle = '#2b2b2b';
      g.lineWidth = 4;
      g.strokeRect(300, 40, 100, 70);
      // The woman: hair, face, big eyes, open mouth, phone.
      disc(g, 270, 95, 46, '#5a3217');
      disc(g, 270, 100, 36, '#ffd9b8');
      disc(g, 256, 95, 9, '#ffffff');
      disc(g, 284, 95, 9, '#ffffff');
      disc(g, 256, 96, 4, '#222');
      disc(g, 284, 96, 4, '#222');
      g.fillStyle = '#7a1f1f';
      g.beginPath();
      g.ellipse(270, 120, 8, 10, 0, 0, 2 * Math.PI);
      g.fill();
      g.fillStyle = '#8e44ad';
      g.fillRect(235, 136, 70, 80);
      g.fillStyle = '#222';
      g.fillRect(310, 120, 26, 44);
      g.fillStyle = '#8fe3ff';
      g.fillRect(313, 124, 20, 36);
      g.strokeStyle = '#2b2b2b';
      g.lineWidth = 3;
      for (const x of [380, 400, 420]) line(g, [[x, 150], [x + 10, 135]], '#2b2b2b', 3);
    },
    tech(g, w, h) {
      gradient(g, w, h, ['#0b1030', '#1a0f45']);
      glow(g, 224, 140, 170, 'rgba(124,58,237,0.55)');
      g.fillStyle = '#1d2452';
      g.beginPath();
      g.moveTo(120, 190); g.lineTo(330, 190); g.lineTo(360, 215); g.lineTo(90, 215);
      g.closePath();
      g.fill();
      g.fillStyle = '#0e1538';
      g.fillRect(130, 70, 190, 120);
      g.strokeStyle = '#2fe6ff';
      g.lineWidth = 3;
      g.strokeRect(130, 70, 190, 120);
      for (let i = 0; i < 4; i++) {
        g.fillStyle = i % 2 ? 'rgba(47,230,255,0.7)' : 'rgba(167,110,255,0.8)';
        g.fillRect(145, 85 + 24 * i, 60 + 25 * ((i * 7) % 4), 10);
      }
      const nodes = [[260, 100], [295, 130], [250, 160], [290, 170], [230, 125]];
      for (const [a, b] of [[0, 1], [1, 3], [3, 2], [2, 4], [4, 0], [4, 1]]) line(g, [nodes[a], nodes[b]], 'rgba(47,230,255,0.8)', 2);
      for (const [x, y] of nodes) {
        glow(g, x, y, 14, 'rgba(47,230,255,0.9)');
        disc(g, x, y, 4, '#e8fbff');
      }
      g.fillStyle = '#8a93b8';
      g.beginPath();
      g.moveTo(448, 150); g.lineTo(370, 140); g.lineTo(352, 128); g.lineTo(348, 146); g.lineTo(368, 160); g.lineTo(448, 175);
      g.fill();
      speckle(g, w, h, 70, 'rgba(124,200,255,0.6)', 2);
    },
    health(g, w, h) {
      healthPaper(g, w, h);
      healthGlass(g, 110, 60, 1);
      healthKidneys(g, 250, 120, 1);
      healthClock(g, 370, 70, 34);
    },
    truecrime(g, w, h) {
      gradient(g, w, h, ['#0a1220', '#141c2c']);
      glow(g, 360, 30, 160, 'rgba(176,122,42,0.45)');
      g.fillStyle = '#5b4430';
      g.fillRect(40, 30, 300, 170);
      const pins = [];
      for (let i = 0; i < 7; i++) {
        const x = 55 + (i % 4) * 70 + (i > 3 ? 30 : 0);
        const y = 45 + Math.floor(i / 4) * 80;
        g.fillStyle = '#e9e4d8';
        g.fillRect(x, y, 50, 60);
        g.fillStyle = i % 3 ? '#6b7280' : '#9ca3af';
        g.fillRect(x + 5, y + 5, 40, 36);
        disc(g, x + 25, y + 18, 8, '#3b4048');
        pins.push([x + 25, y + 3]);
      }
      for (const [a, b] of [[0, 5], [5, 2], [2, 6], [1, 4], [4, 3]]) line(g, [pins[a], pins[b]], '#d72d2d', 2);
      for (const p of pins) disc(g, p[0], p[1], 3.5, '#ff4444');
      g.fillStyle = '#222a38';
      g.fillRect(0, 210, w, 40);
      g.fillStyle = '#c99a3c';
      g.beginPath();
      g.moveTo(360, 40); g.lineTo(400, 40); g.lineTo(420, 70); g.lineTo(340, 70);
      g.fill();
    },
    stoic(g, w, h) {
      gradient(g, w, h, ['#16171a', '#2a2927']);
      glow(g, 330, 60, 150, 'rgba(220,190,130,0.35)');
      for (const x of [40, 100, 360]) {
        const grad = g.createLinearGradient(x, 0, x + 34, 0);
        grad.addColorStop(0, '#6d6a63'); grad.addColorStop(0.5, '#c9c4b8'); grad.addColorStop(1, '#5b5852');
        g.fillStyle = grad;
        g.fillRect(x, 70 + (x === 100 ? 50 : 0), 34, 200);
        g.fillRect(x - 6, 64 + (x === 100 ? 50 : 0), 46, 10);
      }
      const marble = g.createRadialGradient(215, 100, 10, 230, 120, 90);
      marble.addColorStop(0, '#f1ede4'); marble.addColorStop(1, '#6f6b63');
      g.fillStyle = marble;
      g.beginPath();
      g.ellipse(230, 105, 40, 50, 0, 0, 2 * Math.PI);
      g.fill();
      g.beginPath();
      g.moveTo(160, 250); g.quadraticCurveTo(170, 160, 230, 150); g.quadraticCurveTo(290, 160, 300, 250);
      g.fill();
      g.fillStyle = '#8b867b';
      g.beginPath();
      g.ellipse(230, 72, 44, 22, 0, Math.PI, 2 * Math.PI);
      g.fill();
      line(g, [[212, 100], [222, 100]], '#5d5950', 3);
      line(g, [[238, 100], [248, 100]], '#5d5950', 3);
      line(g, [[300, 40], [330, 60]], 'rgba(212,175,55,0.5)', 2);
    },
    history(g, w, h) {
      gradient(g, w, h, ['#3b2a17', '#b08a4f', '#d8b27a']);
      glow(g, 350, 120, 120, 'rgba(255,120,40,0.6)');
      g.fillStyle = '#2a1d10';
      g.fillRect(300, 90, 110, 60);
      for (let x = 300; x < 410; x += 18) g.fillRect(x, 80, 10, 12);
      g.fillRect(330, 60, 30, 40);
      for (let i = 0; i < 14; i++) glow(g, 300 + rnd() * 110, 50 + rnd() * 40, 18, 'rgba(255,170,60,0.5)');
      g.fillStyle = '#4a3520';
      g.fillRect(0, 160, w, 90);
      g.fillStyle = '#1e140a';
      for (let i = 0; i < 11; i++) {
        const x = 20 + i * 24;
        const y = 150 + (i % 2) * 6;
        g.fillRect(x, y, 10, 30);
        disc(g, x + 5, y - 6, 6, '#1e140a');
        g.fillRect(x - 4, y + 4, 6, 16);
        line(g, [[x + 12, y + 30], [x + 12, y - 30]], '#1e140a', 2);
      }
      speckle(g, w, h, 120, 'rgba(60,40,20,0.35)', 2);
    },
    documentary(g, w, h) {
      gradient(g, w, h, ['#f3c98b', '#c9a27a', '#6b7f8a']);
      disc(g, 110, 120, 26, 'rgba(255,236,190,0.9)');
      g.fillStyle = '#44525a';
      g.fillRect(0, 140, w, 110);
      for (let i = 0; i < 30; i++) {
        g.fillStyle = 'rgba(255,230,190,0.25)';
        g.fillRect(rnd() * w, 145 + rnd() * 100, 20 + rnd() * 30, 2);
      }
      g.fillStyle = '#2b2b26';
      g.beginPath();
      g.moveTo(170, 170); g.lineTo(370, 170); g.lineTo(345, 205); g.lineTo(195, 205);
      g.fill();
      line(g, [[250, 170], [250, 60]], '#2b2b26', 4);
      line(g, [[250, 70], [320, 165]], '#2b2b26', 1.5);
      disc(g, 300, 130, 9, '#2b2b26');
      g.fillRect(292, 139, 16, 31);
      g.fillStyle = 'rgba(138,127,99,0.8)';
      g.fillRect(305, 150, 40, 18);
      g.fillStyle = '#2f3a40';
      g.fillRect(0, 120, 60, 22);
      g.fillRect(400, 112, 48, 30);
    },
    whiteboard(g, w, h) {
      g.fillStyle = '#ffffff';
      g.fillRect(0, 0, w, h);
      stickMan(g, 160, 55, 1, '#1b1b1b', 4);
      line(g, [[215, 70], [300, 40]], '#c62828', 4);
      line(g, [[300, 40], [286, 36]], '#c62828', 4);
      line(g, [[300, 40], [290, 51]], '#c62828', 4);
      line(g, [[215, 110], [300, 140]], '#1565c0', 4);
      line(g, [[300, 140], [290, 130]], '#1565c0', 4);
      line(g, [[300, 140], [286, 145]], '#1565c0', 4);
      line(g, [[320, 60], [345, 25], [370, 60], [320, 60]], '#1b1b1b', 3);
      line(g, [[345, 25], [345, 10], [360, 15], [345, 20]], '#c62828', 3);
      line(g, [[320, 170], [320, 145], [345, 128], [370, 145], [370, 170], [320, 170]], '#1b1b1b', 3);
      line(g, [[40, 215], [410, 215]], '#bdbdbd', 2);
    },
    finance(g, w, h) {
      gradient(g, w, h, ['#06281d', '#0d3f2d']);
      glow(g, 330, 80, 140, 'rgba(201,162,39,0.35)');
      g.strokeStyle = 'rgba(255,255,255,0.08)';
      g.lineWidth = 1;
      for (let y = 40; y < 230; y += 30) line(g, [[200, y], [430, y]], 'rgba(255,255,255,0.1)', 1);
      line(g, [[210, 200], [250, 170], [280, 180], [320, 120], [350, 135], [410, 60]], '#3ddc84', 5);
      line(g, [[410, 60], [396, 62]], '#3ddc84', 5);
      line(g, [[410, 60], [406, 74]], '#3ddc84', 5);
      for (let s = 0; s < 3; s++) {
        for (let i = 0; i < 5 + s * 2; i++) {
          const x = 50 + s * 50;
          const y = 220 - i * 9;
          g.fillStyle = '#8c6d12';
          g.beginPath(); g.ellipse(x, y + 3, 22, 7, 0, 0, 2 * Math.PI); g.fill();
          g.fillStyle = '#d4af37';
          g.beginPath(); g.ellipse(x, y, 22, 7, 0, 0, 2 * Math.PI); g.fill();
        }
      }
      disc(g, 180, 70, 24, '#e0b93f');
      g.fillStyle = '#8c6d12';
      g.font = 'bold 28px sans-serif';
      g.textAlign = 'center';
      g.textBaseline = 'middle';
      g.fillText('$', 180, 71);
    },
  };

  function healthPaper(g, w, h) {
    g.fillStyle = '#f4ead8';
    g.fillRect(0, 0, w, h);
    for (let i = 0; i < 18; i++) {
      const colour = ['rgba(185,207,166,0.35)', 'rgba(214,140,100,0.22)', 'rgba(222,184,110,0.25)'][i % 3];
      glow(g, rnd() * w, rnd() * h, 40 + rnd() * 60, colour);
    }
    speckle(g, w, h, 300, 'rgba(120,90,60,0.08)', 2);
  }

  function healthGlass(g, x, y, s) {
    g.fillStyle = 'rgba(120,180,210,0.55)';
    g.beginPath();
    g.moveTo(x - 26 * s, y + 40 * s); g.lineTo(x + 26 * s, y + 40 * s); g.lineTo(x + 20 * s, y + 120 * s); g.lineTo(x - 20 * s, y + 120 * s);
    g.fill();
    line(g, [[x - 30 * s, y], [x - 20 * s, y + 122 * s], [x + 20 * s, y + 122 * s], [x + 30 * s, y]], '#6b4a2f', 2.5);
  }

  function healthKidneys(g, x, y, s) {
    for (const side of [-1, 1]) {
      g.fillStyle = '#c8644a';
      g.beginPath();
      g.ellipse(x + side * 34 * s, y, 22 * s, 36 * s, side * 0.25, 0, 2 * Math.PI);
      g.fill();
      disc(g, x + side * 18 * s, y, 9 * s, '#f4ead8');
      g.strokeStyle = '#6b4a2f';
      g.lineWidth = 2;
      g.beginPath();
      g.ellipse(x + side * 34 * s, y, 22 * s, 36 * s, side * 0.25, 0, 2 * Math.PI);
      g.stroke();
    }
    line(g, [[x - 14 * s, y + 10 * s], [x - 6 * s, y + 70 * s]], '#b9cfa6', 4);
    line(g, [[x + 14 * s, y + 10 * s], [x + 6 * s, y + 70 * s]], '#b9cfa6', 4);
  }

  function healthClock(g, x, y, r) {
    disc(g, x, y, r, '#fffaf0');
    g.strokeStyle = '#6b4a2f';
    g.lineWidth = 3;
    g.beginPath(); g.arc(x, y, r, 0, 2 * Math.PI); g.stroke();
    line(g, [[x, y], [x, y - r * 0.7]], '#6b4a2f', 3);
    line(g, [[x, y], [x - r * 0.45, y + r * 0.3]], '#b23a2e', 3);
  }

  function healthLabel(g, text, x, y, tx, ty) {
    g.fillStyle = '#5a3d26';
    g.font = '600 15px sans-serif';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillText(text, x, y);
    line(g, [[x, y + 10], [tx, ty]], '#5a3d26', 1.5);
  }

  const HEALTH = [
    (g, w, h) => {
      healthPaper(g, w, h);
      healthGlass(g, 120, 50, 1.1);
      healthClock(g, 290, 95, 50);
      healthLabel(g, 'WATER', 120, 30, 120, 60);
      healthLabel(g, '7 AM', 290, 175, 290, 148);
    },
    (g, w, h) => {
      healthPaper(g, w, h);
      // A body outline with its organs, bright enough that every grade and effect shows on it.
      g.fillStyle = 'rgba(230,170,130,0.55)';
      disc(g, 200, 40, 24, 'rgba(230,170,130,0.8)');
      g.beginPath();
      g.moveTo(150, 70); g.quadraticCurveTo(200, 60, 250, 70); g.lineTo(262, 200); g.lineTo(138, 200);
      g.fill();
      g.fillStyle = '#e58a8a';
      g.beginPath(); g.ellipse(178, 100, 18, 26, 0.1, 0, 2 * Math.PI); g.fill();
      g.beginPath(); g.ellipse(222, 100, 18, 26, -0.1, 0, 2 * Math.PI); g.fill();
      disc(g, 205, 112, 11, '#b23a2e');
      g.fillStyle = '#a0522d';
      g.beginPath(); g.ellipse(188, 140, 30, 12, 0.2, 0, 2 * Math.PI); g.fill();
      healthKidneys(g, 200, 165, 0.45);
      g.fillStyle = '#3d8b5a';
      g.fillRect(20, 150, 90, 60);
      g.fillStyle = '#e0b93f';
      g.fillRect(300, 150, 80, 60);
      healthLabel(g, 'LUNGS', 80, 70, 160, 95);
      healthLabel(g, 'HEART', 320, 80, 215, 110);
      healthLabel(g, 'KIDNEYS', 330, 130, 225, 165);
    },
    (g, w, h) => {
      healthPaper(g, w, h);
      disc(g, 200, 120, 80, '#fffaf0');
      g.strokeStyle = '#6b4a2f';
      g.lineWidth = 2.5;
      g.beginPath(); g.arc(200, 120, 80, 0, 2 * Math.PI); g.stroke();
      disc(g, 170, 100, 26, '#5f9a4a');
      disc(g, 230, 100, 22, '#d9603b');
      disc(g, 200, 150, 24, '#e8c35a');
      disc(g, 160, 150, 14, '#8cbf5f');
      healthLabel(g, 'GREENS', 70, 40, 150, 90);
      healthLabel(g, 'FRUIT', 340, 40, 245, 95);
    },
  ];

  window.drawSamples = (quality) => {
    const jpeg = (width, height, draw) => {
      const canvas = Object.assign(document.createElement('canvas'), { width, height });
      draw(canvas.getContext('2d'), width, height);
      return canvas.toDataURL('image/jpeg', quality);
    };
    return {
      styles: Object.fromEntries(Object.entries(STYLES).map(([id, draw]) => [id, jpeg(448, 250, draw)])),
      health: HEALTH.map((draw) => jpeg(400, 223, draw)),
    };
  };
})();
