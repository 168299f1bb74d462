// Prints, for each Word file named, the paragraphs of its main text as Apache POI (HWPF) reads them:
// one JSON line {"path": ..., "paragraphs": [{"text": ..., "sti": ...}, ...]}, or {"path": ...,
// "error": ...} when POI cannot read the file. Texts are as stored (field marks, cell marks and all)
// without the runs marked deleted; sti is the built-in identifier of the paragraph's style, -1 when
// POI gives none.
import java.io.File;
import java.lang.reflect.Field;
import org.apache.poi.hwpf.HWPFDocument;
import org.apache.poi.hwpf.model.StyleDescription;
import org.apache.poi.hwpf.model.StyleSheet;
import org.apache.poi.hwpf.model.types.StdfBaseAbstractType;
import org.apache.poi.hwpf.usermodel.CharacterRun;
import org.apache.poi.hwpf.usermodel.Paragraph;
import org.apache.poi.hwpf.usermodel.Range;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;

public class PoiWordParagraphs {
  // Enough paragraphs to hold 200 with text in every document of the corpus.
  static final int MAX_PARAGRAPHS = 5000;

  static String json(String s) {
    StringBuilder out = new StringBuilder("\"");
    for (char c : s.toCharArray()) {
      if (c == '"' || c == '\\') out.append('\\').append(c);
      else if (c < 0x20 || c > 0x7e) out.append(String.format("\\u%04x", (int) c));
      else out.append(c);
    }
    return out.append('"').toString();
  }

  static String visibleText(Paragraph p) {
    StringBuilder text = new StringBuilder();
    for (int i = 0; i < p.numCharacterRuns(); ++i) {
      CharacterRun run = p.getCharacterRun(i);
      if (!run.isMarkedDeleted()) text.append(run.text());
    }
    return text.toString();
  }

  static int sti(StyleSheet sheet, int istd) {
    try {
      StyleDescription style = sheet.getStyleDescription(istd);
      if (style == null) return -1;
      Field base = StyleDescription.class.getDeclaredField("_stdfBase");
      base.setAccessible(true);
      return ((StdfBaseAbstractType) base.get(style)).getSti();
    } catch (Exception e) {
      return -1;
    }
  }

  static String describe(String path) {
    try (POIFSFileSystem fs = new POIFSFileSystem(new File(path), true);
         HWPFDocument doc = new HWPFDocument(fs)) {
      Range range = doc.getRange();
      StyleSheet sheet = doc.getStyleSheet();
      StringBuilder out = new StringBuilder("{\"path\": " + json(path) + ", \"paragraphs\": [");
      int count = Math.min(range.numParagraphs(), MAX_PARAGRAPHS);
      for (int i = 0; i < count; ++i) {
        Paragraph p = range.getParagraph(i);
        if (i > 0) out.append(", ");
        out.append("{\"text\": ").append(json(visibleText(p))).append(", \"sti\": ").append(sti(sheet, p.getStyleIndex())).append('}');
      }
      return out.append("]}").toString();
    } catch (Throwable e) {
      return "{\"path\": " + json(path) + ", \"error\": " + json(e.getClass().getSimpleName() + ": " + e.getMessage()) + "}";
    }
  }

  public static void main(String[] args) {
    for (String path : args) System.out.println(describe(path));
  }
}
