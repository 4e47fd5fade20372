// What one event costs in the page, asyncify's resume of the suspended program included: N
// Calculate clicks, each timed from the click to the results written.
// Usage: node bench/web-events.mjs SITE_FOLDER [CLICKS]   (prints one Markdown table row)
import { startServer } from '../scripts/web-serve.mjs';
import { launchChromium, waitForValue } from '../tests/web/driver/Chromium.js';

const [site, clicksText] = process.argv.slice(2);
const clicks = Number(clicksText ?? 500);
const { server, url } = await startServer({ '/': site });
const chromium = await launchChromium();
try {
  const { Page, Runtime } = chromium.client;
  await Promise.all([Page.enable(), Runtime.enable()]);
  await Page.navigate({ url });
  await waitForValue(chromium.client, "document.querySelector('.frame:not([hidden]):not([data-prerendered])') ? true : undefined", 20000);
  const { result, exceptionDetails } = await Runtime.evaluate({ awaitPromise: true, returnByValue: true,
    expression: `(async () => {
      const field = (id) => document.querySelector('.client [data-id="' + id + '"]');
      const times = [];
      const begin = performance.now();
      for (let i = 1; i <= ${clicks}; ++i) {
        field(106).value = String(i);
        const written = new Promise((done) => new MutationObserver((_, o) => { o.disconnect(); done(); })
          .observe(field(120), { childList: true, characterData: true, subtree: true }));
        const start = performance.now();
        field(1).click();
        await written;
        times.push(performance.now() - start);
      }
      const mean = (performance.now() - begin) / ${clicks};
      times.sort((a, b) => a - b);
      return { mean, median: times[times.length >> 1], p90: times[Math.floor(times.length * 0.9)],
        last: field(120).textContent };
    })()` });
  if (exceptionDetails) throw new Error(exceptionDetails.text);
  const { mean, median, p90, last } = result.value;
  if (last !== (clicks * 1.26).toFixed(2)) throw new Error(`the last total was ${last}`);
  // The page's clock has a resolution of 0.1 ms; the mean comes from the whole run.
  console.log(`| Calculate, click to results written (${clicks} clicks), ms | mean ${mean.toFixed(3)} | ` +
    `median ${median.toFixed(1)}, 90th percentile ${p90.toFixed(1)} |`);
} finally {
  await chromium.close();
  server.close();
}
