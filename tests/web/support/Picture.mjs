// Figures of a screenshot, measured by the browser's own PNG decoder in a page of their own.

// Returns { width, height, colours, meanLuma, lumaDeviation } of a PNG, and with `other` (another
// PNG of the same size) the mean difference between the two per channel (0 to 255).
export async function measurePicture(context, png, other) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([pngBase64, otherBase64]) => {
      const pixelsOf = async (base64) => {
        const image = new Image();
        image.src = `data:image/png;base64,${base64}`;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const picture = await pixelsOf(pngBase64);
      const data = picture.data;
      const colours = new Set();
      let sum = 0;
      let squares = 0;
      const count = data.length / 4;
      for (let i = 0; i < data.length; i += 4) {
        // Colours counted at 5 bits a channel, so noise in the low bits does not count.
        colours.add(((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3));
        const luma = 0.299 * data[i] + 0.587 * data[i + 1] + 0.114 * data[i + 2];
        sum += luma;
        squares += luma * luma;
      }
      const meanLuma = sum / count;
      const figures = {
        width: picture.width,
        height: picture.height,
        colours: colours.size,
        meanLuma,
        lumaDeviation: Math.sqrt(Math.max(0, squares / count - meanLuma * meanLuma)),
      };
      if (otherBase64) {
        const second = (await pixelsOf(otherBase64)).data;
        let difference = 0;
        for (let i = 0; i < data.length; i += 4) {
          difference += Math.abs(data[i] - second[i]) + Math.abs(data[i + 1] - second[i + 1]) +
                        Math.abs(data[i + 2] - second[i + 2]);
        }
        figures.difference = second.length === data.length ? difference / (count * 3) : 255;
      }
      return figures;
    }, [png.toString('base64'), other ? other.toString('base64') : null]);
  } finally {
    await page.close();
  }
}
