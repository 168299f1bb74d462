// Writes the Apache POI fixtures of tests/data that carry Category, Manager and Company (see
// tests/data/README.md): a .doc and an .xls whose document-summary stream holds them:
//   java -cp /usr/share/java/poi.jar:/usr/share/java/commons-collections4.jar:/usr/share/java/commons-math3.jar:\
//     /usr/share/java/commons-codec.jar tests/fixture-producers/MakePoiCategoryFixtures.java tests/data
import java.io.File;
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.time.Instant;
import java.util.Date;

import org.apache.poi.hpsf.DocumentSummaryInformation;
import org.apache.poi.hpsf.PropertySetFactory;
import org.apache.poi.hpsf.SummaryInformation;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;

public class MakePoiCategoryFixtures {
  static final String CATEGORY = "Rapports annuels";
  static final String MANAGER = "Grace Hopper";
  static final String COMPANY = "Analytical Engines & S\u00F6hne";

  static void fill(SummaryInformation si, DocumentSummaryInformation dsi, String title) {
    si.setTitle(title);
    si.setAuthor("Ada Lovelace");
    si.setCreateDateTime(Date.from(Instant.parse("2004-03-05T14:07:33Z")));
    dsi.setCategory(CATEGORY);
    dsi.setManager(MANAGER);
    dsi.setCompany(COMPANY);
  }

  public static void main(String[] args) throws Exception {
    File dir = new File(args[0]);
    // A compound file holding the two property-set streams in UTF-8 (code page 65001).
    SummaryInformation si = PropertySetFactory.newSummaryInformation();
    DocumentSummaryInformation dsi = PropertySetFactory.newDocumentSummaryInformation();
    si.getFirstSection().setCodepage(65001);
    dsi.getFirstSection().setCodepage(65001);
    fill(si, dsi, "Category memo");
    try (POIFSFileSystem fs = new POIFSFileSystem();
         OutputStream out = new FileOutputStream(new File(dir, "poi-category.doc"))) {
      si.write(fs.getRoot(), SummaryInformation.DEFAULT_STREAM_NAME);
      dsi.write(fs.getRoot(), DocumentSummaryInformation.DEFAULT_STREAM_NAME);
      fs.writeFilesystem(out);
    }
    try (HSSFWorkbook wb = new HSSFWorkbook();
         OutputStream out = new FileOutputStream(new File(dir, "poi-category.xls"))) {
      wb.createSheet("Sheet1").createRow(0).createCell(0).setCellValue("Quorvane");
      wb.createInformationProperties();
      fill(wb.getSummaryInformation(), wb.getDocumentSummaryInformation(), "Category workbook");
      wb.write(out);
    }
  }
}
