// Prints, for each presentation named, what Apache POI (HSLF) reads on its first slide: one JSON
// line {"path": P, "title": T or null, "texts": [the text of each text shape, groups walked into,
// in drawing order]}, or {"path": P, "error": E} when POI cannot read the file. The oracle of
// tests/legacy/powerpoint_poi_test.py; run it with POI's jars on the class path:
//   java -cp /usr/share/java/poi.jar:/usr/share/java/poi-scratchpad.jar:/usr/share/java/commons-collections4.jar:\
//     /usr/share/java/commons-math3.jar:/usr/share/java/commons-codec.jar tests/legacy/PoiFirstSlideText.java FILE...
import java.io.FileInputStream;
import java.util.List;

import org.apache.poi.hslf.usermodel.HSLFGroupShape;
import org.apache.poi.hslf.usermodel.HSLFShape;
import org.apache.poi.hslf.usermodel.HSLFSlide;
import org.apache.poi.hslf.usermodel.HSLFSlideShow;
import org.apache.poi.hslf.usermodel.HSLFTextShape;

public class PoiFirstSlideText {
  // A JSON string with every character outside printable ASCII escaped, so the output is ASCII.
  static String json(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder("\"");
    for (char c : text.toCharArray()) {
      if (c == '"' || c == '\\') {
        out.append('\\').append(c);
      } else if (c < 0x20 || c > 0x7E) {
        out.append(String.format("\\u%04x", (int) c));
      } else {
        out.append(c);
      }
    }
    return out.append('"').toString();
  }

  static void addTexts(List<HSLFShape> shapes, StringBuilder texts) {
    for (HSLFShape shape : shapes) {
      if (shape instanceof HSLFGroupShape) {
        addTexts(((HSLFGroupShape) shape).getShapes(), texts);
      } else if (shape instanceof HSLFTextShape) {
        if (texts.length() > 0) texts.append(", ");
        texts.append(json(((HSLFTextShape) shape).getRawText()));
      }
    }
  }

  public static void main(String[] args) {
    for (String path : args) {
      String line;
      try (FileInputStream in = new FileInputStream(path); HSLFSlideShow show = new HSLFSlideShow(in)) {
        List<HSLFSlide> slides = show.getSlides();
        if (slides.isEmpty()) {
          line = "\"title\": null, \"texts\": []";
        } else {
          StringBuilder texts = new StringBuilder();
          addTexts(slides.get(0).getShapes(), texts);
          line = "\"title\": " + json(slides.get(0).getTitle()) + ", \"texts\": [" + texts + "]";
        }
      } catch (Throwable error) {  // POI's refusals and its own faults on broken files alike
        line = "\"error\": " + json(error.getClass().getSimpleName() + ": " + error.getMessage());
      }
      System.out.println("{\"path\": " + json(path) + ", " + line + "}");
    }
  }
}
